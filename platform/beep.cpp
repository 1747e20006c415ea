// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/beep.h"

#include <QApplication>

namespace zuvela {

SystemBeep::SystemBeep(SystemSound sound, std::function<void()> fallback)
    : m_sound(std::move(sound)), m_fallback(std::move(fallback))
{
    if (!m_fallback)
        m_fallback = [] { QApplication::beep(); };
}

void SystemBeep::operator()()
{
    if (m_sound && m_sound())
        return;
    m_fallback();
}

} // namespace zuvela
