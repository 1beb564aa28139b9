#pragma once

namespace engine {

// The app as the host sees it: the host makes one, calls launch() once its window and renderer stand,
// and tells it when it goes to the background and comes back. Engine thread.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one the host runs (null before it made one).
    static Application* getInstance();

    // The engine thread is the caller's from here on; false when the app could not start.
    bool launch();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

  protected:
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

  private:
    bool background_ = false;
};

}  // namespace engine
