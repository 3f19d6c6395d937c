#pragma once

namespace eng {

// The game's application object. A shell creates exactly one (the constructor registers it as
// the shared instance) and calls the hooks below; everything runs on the main thread.
class Application {
public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The instance that is alive, or nullptr.
    static Application* shared();

    // Preparation before launch; the default has nothing to do.
    virtual bool initInstance();
    // Sets up the director and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window has a new size (the director already has it): every screen lays itself out
    // again. `diagonalInches` is the display's new diagonal, or 0 when it did not change. The
    // default does nothing.
    virtual void applicationDidChangeWindowSize(float diagonalInches);

    // initInstance() then applicationDidFinishLaunching(); false when either fails.
    bool launch();

protected:
    Application();
};

} // namespace eng
