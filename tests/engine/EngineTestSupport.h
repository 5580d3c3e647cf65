/*
 * Gives engine tests a clean world and a component that writes down what the engine calls.
 * EngineTest resets the scene manager and then the application around each test, and Probe adds
 * one line per hook to a list owned by the test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace enginetest {

/// Starts and ends every test with an empty world and a fresh application.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::SceneManager::Instance().Reset();
        engine::Application::Instance().Reset();
    }
    void TearDown() override {
        engine::SceneManager::Instance().Reset();
        engine::Application::Instance().Reset();
        engine::Debug::SetEcho(true);
    }
};

/// Records its lifecycle calls as "<tag>.<Hook>" lines; optional actions run inside hooks.
class Probe : public engine::Cloneable<Probe> {
  public:
    // The list is not owned and may be null, which turns recording off. It must outlive the probe,
    // because OnDestroy still writes to it.
    Probe(std::vector<std::string>* log, std::string name) : tag(std::move(name)), _log(log) {}

    std::function<void(Probe&)> onAwake, onUpdate, onDestroy;
    std::string tag;
    int updates = 0;
    engine::GameObject* buddy = nullptr;

  protected:
    void Awake() override {
        Note("Awake");
        // The line is written before the action runs, so anything the action causes is listed
        // after it.
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "FocusLost"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    bool OnMessage(const std::string& method, const std::string& arg) override {
        // Other messages return false and leave no line.
        if (method != "Ping") return false;
        Note("Ping(" + arg + ")");
        return true;
    }
    // Points a clone's buddy at what the map gives for it; otherwise it would keep the original's.
    void RemapReferences(const engine::CloneMap& map) override { buddy = map.Remap(buddy); }

  private:
    void Note(const std::string& hook) {
        if (_log) _log->push_back(tag + "." + hook);
    }
    std::vector<std::string>* _log;
};

}  // namespace enginetest
