#include "platform/beep.h"

#include <QApplication>

#ifdef ZUVELA_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace zuvela {

#ifdef ZUVELA_HAVE_CANBERRA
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
    QApplication::beep();
}
#else
struct SystemBeep::Sound
{
};

SystemBeep::SystemBeep() = default;

void SystemBeep::operator()()
{
    QApplication::beep();
}
#endif

SystemBeep::~SystemBeep() = default;

} // namespace zuvela
