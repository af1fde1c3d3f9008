// The installable alert service and its default, which has no dialog.
#include "platform/AlertService.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace
{
StderrAlertService g_defaultService;                             // used while nothing else is installed
std::atomic<AlertService*> g_service{&g_defaultService};         // the installed service
const std::thread::id g_mainThread = std::this_thread::get_id(); // taken during static initialisation
} // namespace

bool StderrAlertService::MessageAlert(const char*, const char*, bool)
{
    return false;
}

bool StderrAlertService::QuestionAlert(const char*, const char*)
{
    return false;
}

void SetAlertService(AlertService* service)
{
    g_service = service ? service : &g_defaultService;
}

AlertService* GetAlertService()
{
    return g_service;
}

bool IsMainThread()
{
    return std::this_thread::get_id() == g_mainThread;
}

void WriteAlertToStderr(const char* message, const char* detail)
{
    if (detail && *detail)
        std::fprintf(stderr, "[alert] %s: %s\n", message ? message : "", detail);
    else
        std::fprintf(stderr, "[alert] %s\n", message ? message : "");
    std::fflush(stderr);
}
