// Helpers of the handler tests: a panel's field texts as one list, its worked example as a row.
#pragma once

#include "fields/fieldtexts.h"

#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(fields::NoResult)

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

// Runs the solve of the row's target on its texts "before" and compares what it leaves: the
// texts "after"; the reason "why" for no result and the field it belongs to, "field", in a
// table with those columns, else no reason at all; and never a focus asked for.
template <typename Quantity>
void verifySolve(void (*solve)(fields::FieldTexts&, Quantity), bool toldWhy = false)
{
    QFETCH(int, target);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    fields::FieldTexts texts(before);

    solve(texts, Quantity(target));

    QCOMPARE(allTexts(texts), after);
    if (toldWhy) {
        QTEST(texts.noResult(), "why");
        QTEST(texts.noResultField(), "field");
    } else {
        QCOMPARE(texts.noResult(), fields::NoResult::None);
        QCOMPARE(texts.noResultField(), -1);
    }
    QCOMPARE(texts.focus(), -1);
}

} // namespace tests
