// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context that the class view's texts are translated in.

#include <QCoreApplication>

namespace zuvela {

struct ClassViewText
{
    Q_DECLARE_TR_FUNCTIONS(zuvela::ClassView)
};

} // namespace zuvela
