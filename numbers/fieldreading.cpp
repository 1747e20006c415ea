#include "numbers/fieldreading.h"

#include "numbers/textnumber.h"

namespace zuvela {

namespace {

double fieldValue(const QString &text, double whenEmpty, QChar decimalSeparator)
{
    return text.isEmpty() ? whenEmpty : textToDouble(text, decimalSeparator);
}

} // namespace

FunctionFields readFunctionFields(const QString &constant, const QString &from, const QString &to,
                                  QChar decimalSeparator)
{
    FunctionFields fields{};
    fields.a = constant == QLatin1String("-") ? -1.0 : fieldValue(constant, 1.0, decimalSeparator);
    fields.xmin = fieldValue(from, -13.0, decimalSeparator);
    fields.xmax = fieldValue(to, 13.0, decimalSeparator);
    return fields;
}

} // namespace zuvela
