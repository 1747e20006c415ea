#include "numbers/fieldreading.h"

#include "numbers/textnumber.h"

namespace zuvela {

namespace {

bool isMinusLookAlike(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x2212 || (u >= 0x2010 && u <= 0x2013) || u == 0x30FC || u == 0xFF70;
}

double fieldValue(const QString &typed, double whenEmpty, QChar decimalSeparator)
{
    return typed.isEmpty() ? whenEmpty : textToDouble(plainFieldText(typed), decimalSeparator, typed);
}

} // namespace

QString plainFieldText(const QString &typed)
{
    QString plain = typed.normalized(QString::NormalizationForm_KC);
    for (QChar &c : plain) {
        if (isMinusLookAlike(c))
            c = QLatin1Char('-');
    }
    return plain;
}

FunctionFields readFunctionFields(const QString &constant, const QString &from, const QString &to,
                                  QChar decimalSeparator)
{
    FunctionFields fields{};
    fields.a =
        plainFieldText(constant) == QLatin1String("-") ? -1.0 : fieldValue(constant, 1.0, decimalSeparator);
    fields.xmin = fieldValue(from, -13.0, decimalSeparator);
    fields.xmax = fieldValue(to, 13.0, decimalSeparator);
    return fields;
}

} // namespace zuvela
