// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain system beep: the system's own sound for a plain message where the
// system can play it, else the toolkit's beep. Nothing is loaded for it
// before the first beep: many a session beeps late or never.
//
// On Linux the sound is the sound theme's "bell" event, played by
// libcanberra; the library and all it brings (a sound server's client
// library, a codec) are loaded at the first beep. On Windows it is
// MessageBeep(MB_OK), the sound the user's sound scheme gives a plain message;
// user32, which plays it, is loaded with every window anyway.

#include <QString>

#include <functional>
#include <memory>

namespace zuvela {

/// Plays the system's sound once; whether it sounded.
using SystemSound = std::function<bool()>;

/// This system's sound, as above; it loads nothing before it first plays.
SystemSound systemSound();

class SystemBeep
{
public:
    /// A beep of `sound`, and of `fallback` where that did not sound (the
    /// toolkit's beep unless given).
    explicit SystemBeep(SystemSound sound = systemSound(), std::function<void()> fallback = {});

    void operator()();

private:
    SystemSound m_sound;
    std::function<void()> m_fallback;
};

// How each system plays its sound, defined on that system only; its own tests
// reach them here.

/// Linux: the sound theme's "bell", played by the sound library `library`
/// (libcanberra), which is loaded with all it brings at the first play.
class LibrarySound
{
public:
    /// libcanberra as the system names it.
    static inline const QString canberra = QStringLiteral("libcanberra.so.0");

    explicit LibrarySound(QString library = canberra);
    ~LibrarySound();
    LibrarySound(const LibrarySound &) = delete;
    LibrarySound &operator=(const LibrarySound &) = delete;

    /// Plays the bell once; whether it sounded.
    bool operator()();

    /// Whether the library has been loaded with all it must offer and has
    /// made a sound context: so after a first play, where it is installed.
    bool loaded() const;

private:
    struct Library;
    /// Loads the library and makes the context, once; null when that failed.
    Library *library();

    QString m_name;
    bool m_tried = false;
    std::unique_ptr<Library> m_library;
};

/// Windows: MessageBeep(MB_OK) through `call`, the system's MessageBeep unless
/// given, which is handed the type of sound and tells whether it sounded.
SystemSound messageBeep(std::function<bool(unsigned type)> call = {});

} // namespace zuvela
