// The fixed texts of the optimisation screen in UTF-8 (cp866() turns them into screen text);
// Latin letters stand where a Cyrillic one looks the same, as the screen has always shown them.
#pragma once

namespace trox {

// The menu line up to the ESC item, which starts at character 67.
constexpr const char* menuLineText =
    "F1-Пмщ  F2-Meт  F3-Cчeт F4-Peд  F5-Функ F6-Пap                     ";
constexpr const char* menuEscText = "ESC-Bыxoд";
// The settings panel; the title is shown inverted.
constexpr const char* settingsTitle = "      Параметрическая оптимизация :    ";
constexpr const char* settingsMethod = "Метод оптимизации     : ";
constexpr const char* settingsIntegration = "Meтoд интегрирования  : ";
constexpr const char* settingsCount = "Koл-вo оптимиз. пар-в : ";
constexpr const char* settingsInterval = "Интepвaл неопр. пар-в : ";
// The tolerance dialog.
constexpr const char* toleranceTitle = "Интepвaл неопределенности параметров:";
// The columns of the parameter table.
constexpr const char* headingName = "Имя ";
constexpr const char* headingValue = "    Номинал ";
constexpr const char* headingMinimum = "   Минимум  ";
constexpr const char* headingMaximum = "   Максимум ";

}  // namespace trox
