// A word for a field whose text its panel reads otherwise than it looks: a multiplier letter or a
// decimal comma right after the number, which the panel's reading stops at.
#pragma once

#include "handlers/reading.h"

#include <QString>
#include <QStringView>

namespace handlers {

// What the panel reads from the text and what was likely meant, for a text whose number is
// followed by k, K, M ("meg" too), G, m, u or µ, by R or, in a voltage field, V between digits
// ("4R7", "3V3"), or by a comma and digits: "按 4.7 计算（倍率字母不计：4.7 kΩ 请输入 4700）",
// "按 2 计算（逗号不作小数点：2,2 请输入 2.2）"; where the panel refuses the text, its reason
// instead of the number read. Empty for every other text: plain numbers, plain units ("3.3V",
// "10Ω", "10R"), a number with nothing after it. The unit is "Ω" or "V".
QString readingNote(QStringView text, NumberReading read, QStringView unit);

} // namespace handlers
