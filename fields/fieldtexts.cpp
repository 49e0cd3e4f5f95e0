// The texts of one panel's fields while a handler runs.
#include "fields/fieldtexts.h"

#include "fields/numbertext.h"

namespace fields {

// Keeps a handler's edits in a private copy of the texts, with flags and single-slot requests for
// the panel to read afterwards; the flag vectors take their size from m_texts, initialised first,
// since the parameter is moved from.
FieldTexts::FieldTexts(QStringList texts)
    : m_texts(std::move(texts))
    , m_written(m_texts.size(), false)
    , m_typed(m_texts.size(), false)
{
}

void FieldTexts::setText(int field, const QString& text)
{
    m_texts[field] = text;
    m_written[field] = true;
}

void FieldTexts::typeText(int field, const QString& text)
{
    setText(field, text);
    // Nothing clears this flag, so a later setText leaves the field typed.
    m_typed[field] = true;
}

void FieldTexts::StripSpaces(int field)
{
    // Unqualified, the name would find this member, not the free function.
    setText(field, fields::StripSpaces(m_texts[field]));
}

void FieldTexts::reportNoResult(NoResult why, int field)
{
    // One slot: a second report replaces the first.
    m_noResult = why;
    m_noResultField = field;
}

void FieldTexts::tellResult(int field, const QString& text)
{
    m_result = text;
    m_resultField = field;
}

QString noResultText(NoResult why)
{
    switch (why) {
    case NoResult::ZeroDivisor:
        return QStringLiteral("除数为零，无法计算");
    case NoResult::OutOfRange:
        return QStringLiteral("结果超出范围");
    case NoResult::NotANumber:
        return QStringLiteral("不是有效的数字");
    case NoResult::NumberBeyondRange:
        return QStringLiteral("数值超出范围");
    case NoResult::None:
        break;
    }
    return {};
}

} // namespace fields
