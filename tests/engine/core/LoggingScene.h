#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GEScene.h"

namespace enginetest {

// A scene that logs its life to a shared list: enter, transition finished,
// exit and cleanup, and (when asked) its destruction as "dead <name>".
class LoggingScene : public engine::GEScene {
public:
    LoggingScene(std::string name, std::vector<std::string>* log, bool logsDeath)
        : m_name(std::move(name)), m_log(log), m_logsDeath(logsDeath) {}
    ~LoggingScene() override {
        if (m_logsDeath) {
            m_log->push_back("dead " + m_name);
        }
    }

    static LoggingScene* create(const std::string& name, std::vector<std::string>* log, bool logsDeath) {
        auto* scene = new LoggingScene(name, log, logsDeath);
        scene->init();
        scene->autorelease();
        return scene;
    }

    void onEnter() override {
        GEScene::onEnter();
        m_log->push_back("enter " + m_name);
    }
    void onEnterTransitionFinished() override {
        GEScene::onEnterTransitionFinished();
        m_log->push_back("finished " + m_name);
    }
    void onExit() override {
        m_log->push_back("exit " + m_name);
        GEScene::onExit();
    }
    void cleanup() override {
        m_log->push_back("cleanup " + m_name);
        GEScene::cleanup();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_logsDeath;
};

}  // namespace enginetest
