// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/beep.h"

#include <QFile>

#include <canberra.h>
#include <dlfcn.h>

namespace zuvela {

// The library's functions that the bell calls, found by name once it is loaded.
struct LibrarySound::Library
{
    void *handle = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    ca_context *context = nullptr;

    ~Library()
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

LibrarySound::LibrarySound(QString library) : m_name(std::move(library)) {}

LibrarySound::~LibrarySound() = default;

LibrarySound::Library *LibrarySound::library()
{
    if (m_tried)
        return m_library.get();
    m_tried = true;
    // A name without a slash is looked for where the system keeps its libraries.
    void *handle = dlopen(QFile::encodeName(m_name).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    auto library = std::make_unique<Library>();
    library->handle = handle;
    if (!find(handle, "ca_context_create", library->create) ||
        !find(handle, "ca_context_change_props", library->changeProps) ||
        !find(handle, "ca_context_play", library->play) ||
        !find(handle, "ca_context_destroy", library->destroy) ||
        library->create(&library->context) != CA_SUCCESS) {
        library->context = nullptr;
        return nullptr;
    }
    library->changeProps(library->context, CA_PROP_APPLICATION_NAME, "zuvela", nullptr);
    m_library = std::move(library);
    return m_library.get();
}

bool LibrarySound::loaded() const
{
    return m_library != nullptr;
}

// False without the library, or without a sound service at run time (none
// running, or no PulseAudio module).
bool LibrarySound::operator()()
{
    Library *l = library();
    return l && l->play(l->context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "beep",
                        nullptr) == CA_SUCCESS;
}

SystemSound systemSound()
{
    return [sound = std::make_shared<LibrarySound>()] { return (*sound)(); };
}

} // namespace zuvela
