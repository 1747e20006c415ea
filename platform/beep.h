// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain system beep: the sound theme's "bell" event where a sound
// service is available, else the toolkit's beep.
//
// The sound library (libcanberra) and all it brings (a sound server's client
// library, a codec) are loaded at the first beep, not at start: many a
// session beeps late or never.

#include <QString>

#include <functional>
#include <memory>

namespace zuvela {

class SystemBeep
{
public:
    /// The sound library as the system names it.
    static inline const QString soundLibrary = QStringLiteral("libcanberra.so.0");

    /// A beep played by `library`, loaded at the first beep; `fallback`
    /// sounds where the library cannot be loaded or play (the toolkit's beep
    /// unless given).
    explicit SystemBeep(QString library = soundLibrary, std::function<void()> fallback = {});
    ~SystemBeep();
    SystemBeep(const SystemBeep &) = delete;
    SystemBeep &operator=(const SystemBeep &) = delete;

    void operator()();

    /// Whether the library has been loaded with all it must offer and has
    /// made a sound context: so after a first beep, where it is installed.
    bool soundLoaded() const;

private:
    struct Sound;
    /// Loads the library and makes the context, once; null when that failed.
    Sound *sound();

    QString m_library;
    std::function<void()> m_fallback;
    bool m_tried = false;
    std::unique_ptr<Sound> m_sound;
};

} // namespace zuvela
