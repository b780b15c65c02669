/*
 * Simulates one finger for tests by wrapping a single reused touch object in a one-touch set for
 * each call and handing that set, with a phase, to the director's touch dispatcher. Coordinates
 * are remembered on each call, so up() and cancel() without arguments end the touch where it last
 * was.
 */
#pragma once

#include "engine/core/GEDirector.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"

namespace enginetest {

// One finger on the director's touch dispatcher. Positions are GL points
// (origin bottom left), turned into view points the way the view would send them.
class Finger {
public:
    explicit Finger(int id = 0) : m_id(id), m_touch(new engine::GETouch()) {}
    ~Finger() { m_touch->release(); }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void down(float x, float y) { send(x, y, engine::GETouchDispatcher::kTouchBegan); }
    void move(float x, float y) { send(x, y, engine::GETouchDispatcher::kTouchMoved); }
    void up() { send(m_x, m_y, engine::GETouchDispatcher::kTouchEnded); }
    void up(float x, float y) { send(x, y, engine::GETouchDispatcher::kTouchEnded); }
    void cancel() { send(m_x, m_y, engine::GETouchDispatcher::kTouchCancelled); }

    engine::GETouch* touch() const { return m_touch; }

private:
    void send(float x, float y, unsigned int phase) {
        m_x = x;
        m_y = y;
        engine::GEDirector* director = engine::GEDirector::sharedDirector();
        // The y value is flipped against the window height: with a window 320 high, y = 20 is sent
        // as 300.
        m_touch->setTouchInfo(m_id, x, director->getWinSize().height - y);
        auto* touches = new engine::GESet();
        touches->addObject(m_touch);
        director->getTouchDispatcher()->touches(touches, nullptr, phase);
        touches->release();
    }

    int m_id;
    engine::GETouch* m_touch;
    float m_x = 0.0f;
    float m_y = 0.0f;
};

}  // namespace enginetest
