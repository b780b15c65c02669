#pragma once

#include <string>

#include "game/net/VRKHttpRequest.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// A request to one of the game's JSON servers: a path, a dictionary of
// parameters written as compact JSON, and an answer read into a dictionary.
// How the parameters travel and how the answer is read is the server's own.
// Main thread only.
class JsonDictionaryRequest : public VRKHttpRequest {
public:
    // Releases the parameters and the answer.
    ~JsonDictionaryRequest() override;

    std::string getRequestName() const override { return m_path; }
    int getResponseCode() const override { return m_responseCode; }
    void setResponseCode(int code) override { m_responseCode = code; }
    // The answer's dictionary; null before an answer.
    engine::GEObject* getResponseData() const override;

    // Stores the path and retains the parameters (a null dictionary counts as
    // empty).
    virtual void setRequest(const std::string& path, engine::GEDictionary* params);
    // The compact JSON of the parameters.
    virtual std::string getParamsJson();

    engine::GEDictionary* getParams() const { return m_pParams; }

protected:
    explicit JsonDictionaryRequest(int responseCode) : m_responseCode(responseCode) {}

    engine::GEDictionary* answer() const { return m_pAnswer; }
    // Retains the new answer and releases the old one.
    void setAnswer(engine::GEDictionary* answer);

private:
    std::string m_path;
    engine::GEDictionary* m_pParams = nullptr;
    int m_responseCode;
    engine::GEDictionary* m_pAnswer = nullptr;
};

}  // namespace VRKLibrary
