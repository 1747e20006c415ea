// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/beep.h"

#include <QApplication>
#include <QFile>

#include <canberra.h>
#include <dlfcn.h>

namespace zuvela {

// The library's functions that the beep calls, found by name once it is loaded.
struct SystemBeep::Sound
{
    void *library = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    ca_context *context = nullptr;

    ~Sound()
    {
        if (context)
            destroy(context);
        // The library stays loaded: the sound server's client library it
        // brought in may still run a thread or hold a handler.
    }
};

namespace {

template <typename Function>
bool find(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

SystemBeep::SystemBeep(QString library, std::function<void()> fallback)
    : m_library(std::move(library)), m_fallback(std::move(fallback))
{
    if (!m_fallback)
        m_fallback = [] { QApplication::beep(); };
}

SystemBeep::~SystemBeep() = default;

SystemBeep::Sound *SystemBeep::sound()
{
    if (m_tried)
        return m_sound.get();
    m_tried = true;
    // A name without a slash is looked for where the system keeps its libraries.
    void *library = dlopen(QFile::encodeName(m_library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto sound = std::make_unique<Sound>();
    sound->library = library;
    if (!find(library, "ca_context_create", sound->create) ||
        !find(library, "ca_context_change_props", sound->changeProps) ||
        !find(library, "ca_context_play", sound->play) ||
        !find(library, "ca_context_destroy", sound->destroy) ||
        sound->create(&sound->context) != CA_SUCCESS) {
        sound->context = nullptr;
        return nullptr;
    }
    sound->changeProps(sound->context, CA_PROP_APPLICATION_NAME, "zuvela", nullptr);
    m_sound = std::move(sound);
    return m_sound.get();
}

bool SystemBeep::soundLoaded() const
{
    return m_sound != nullptr;
}

void SystemBeep::operator()()
{
    Sound *s = sound();
    if (s && s->play(s->context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "beep", nullptr) ==
                 CA_SUCCESS)
        return;
    // No sound library, or no sound service at run time (none running, or
    // no PulseAudio module).
    m_fallback();
}

} // namespace zuvela
