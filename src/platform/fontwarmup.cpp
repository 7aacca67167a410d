#include "platform/fontwarmup.h"

#include <system_error>
#include <thread>

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define NOTARA_HAVE_DLSYM 1
#endif

namespace {
// Never destroyed: a program that ends without waiting for the helper (exit() from anywhere)
// must not have a joinable thread torn down behind it, which would terminate it.
std::thread* g_helper = nullptr;
} // namespace

namespace FontWarmUp {
void start() {
#ifdef NOTARA_HAVE_DLSYM
    if (g_helper && g_helper->joinable())
        return;
    // Qt's own font database calls FcInit() the first time a text is measured; a second call
    // finds the configuration loaded. The library is already in the process when Qt uses it,
    // so it is looked up rather than linked, and nothing happens on a platform without it.
    using FcInitFunction = int (*)();
    auto* fcInit = reinterpret_cast<FcInitFunction>(::dlsym(RTLD_DEFAULT, "FcInit"));
    if (!fcInit)
        return;
    try {
        auto* helper = new std::thread([fcInit] { fcInit(); });
        delete g_helper; // one that has been waited for, or none
        g_helper = helper;
    } catch (const std::system_error&) {
        // No thread to be had: Qt loads the configuration itself when it first needs it.
    }
#endif
}

void finish() {
    if (g_helper && g_helper->joinable())
        g_helper->join();
}
} // namespace FontWarmUp
