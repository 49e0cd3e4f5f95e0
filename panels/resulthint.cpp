// A short hint beside a field that tells why a solve gave no result; it goes away by itself.
#include "panels/resulthint.h"

#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace panels {

namespace {
QPointer<const QWidget> g_hintField;
}

QString NoResultText(fields::NoResult why)
{
    switch (why) {
    case fields::NoResult::ZeroDivisor:
        return QStringLiteral("除数为零，无法计算");
    case fields::NoResult::OutOfRange:
        return QStringLiteral("结果超出范围");
    case fields::NoResult::NotANumber:
        return QStringLiteral("不是有效的数字");
    case fields::NoResult::BeyondDouble:
        return QStringLiteral("数值超出范围");
    case fields::NoResult::None:
        break;
    }
    return {};
}

void ShowNoResult(QWidget* field, fields::NoResult why)
{
    const QPoint below = field->mapToGlobal(QPoint(0, field->height()));
    QToolTip::showText(below, NoResultText(why), field, QRect(), kHintMilliseconds);
    g_hintField = field;
}

ShownHint CurrentNoResult()
{
    if (!QToolTip::isVisible())
        return {};
    return {QToolTip::text(), g_hintField.data()};
}

} // namespace panels
