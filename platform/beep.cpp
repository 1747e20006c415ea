// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/beep.h"

#include <QApplication>

#include <canberra.h>

namespace zuvela {

struct SystemBeep::Sound
{
    ca_context *context = nullptr;
    ~Sound()
    {
        if (context)
            ca_context_destroy(context);
    }
};

SystemBeep::SystemBeep()
{
    auto sound = std::make_unique<Sound>();
    if (ca_context_create(&sound->context) == CA_SUCCESS) {
        ca_context_change_props(sound->context, CA_PROP_APPLICATION_NAME, "zuvela", nullptr);
        m_sound = std::move(sound);
    }
}

void SystemBeep::operator()()
{
    if (m_sound && ca_context_play(m_sound->context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                                   "beep", nullptr) == CA_SUCCESS)
        return;
    // No sound service at run time (none running, or no PulseAudio module).
    QApplication::beep();
}

SystemBeep::~SystemBeep() = default;

} // namespace zuvela
