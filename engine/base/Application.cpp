/*
 * Registers the latest Application as the current one and passes background changes to its hooks,
 * ignoring repeated notifications.
 */
#include "engine/base/Application.h"

#include "engine/base/EngineThread.h"

namespace engine {

namespace {
Application*& current() {
    static Application* app = nullptr;
    return app;
}
}  // namespace

Application::Application() {
    current() = this;
}

Application::~Application() {
    // If a newer instance has registered since, destroying this one must not clear that
    // registration.
    if (current() == this)
        current() = nullptr;
}

Application* Application::getInstance() {
    return current();
}

bool Application::launch() {
    markEngineThread();
    background_ = false;
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    if (background_)
        return;
    background_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    applicationWillEnterForeground();
}

}  // namespace engine
