// Helpers of the handler tests: a panel's field texts as one list, its worked example as a row.
#pragma once

#include "fields/fieldtexts.h"

#include <QStringList>

namespace tests {

inline QStringList allTexts(const fields::FieldTexts& fields)
{
    QStringList texts;
    for (int i = 0; i < fields.count(); ++i)
        texts << fields.text(i);
    return texts;
}

// The texts of the fields before the example's solve, and after it with its result.
inline QStringList exampleBefore(const fields::WorkedExample& example)
{
    QStringList texts;
    for (const char16_t* text : example.texts)
        texts << QString::fromUtf16(text);
    return texts;
}

inline QStringList exampleAfter(const fields::WorkedExample& example)
{
    QStringList texts = exampleBefore(example);
    texts[example.target] = QString::fromUtf16(example.result);
    return texts;
}

} // namespace tests
