// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain system beep: the sound theme's "bell" event where a sound
// service is available, else the toolkit's beep.

#include <memory>

namespace zuvela {

class SystemBeep
{
public:
    SystemBeep();
    ~SystemBeep();
    SystemBeep(const SystemBeep &) = delete;
    SystemBeep &operator=(const SystemBeep &) = delete;

    void operator()();

private:
    struct Sound;
    std::unique_ptr<Sound> m_sound; // null when no sound service could be opened
};

} // namespace zuvela
