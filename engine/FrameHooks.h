#pragma once

#include <vector>

namespace engine {

class GameObject;

/// Reads the platform's input once a frame and delivers its pointer events to the UI.
class IInputSource {
  public:
    virtual ~IInputSource() = default;
    virtual void Poll() = 0;
};

/// Draws the loaded scenes once a frame.
class IFrameDrawer {
  public:
    virtual ~IFrameDrawer() = default;
    /// `roots`: the roots of the loaded scenes, the active scene's first, then the persistent ones.
    virtual void Draw(const std::vector<GameObject*>& roots) = 0;
    /// Whether the last Draw showed a new picture (false when nothing had changed), so the frame
    /// loop can slow down while the screen is still.
    virtual bool LastFramePresented() const { return true; }
};

/// No input: for headless runs and tests.
class NullInputSource : public IInputSource {
  public:
    void Poll() override {}
};

/// Draws nothing: for headless runs and tests.
class NullFrameDrawer : public IFrameDrawer {
  public:
    void Draw(const std::vector<GameObject*>&) override {}
};

}  // namespace engine
