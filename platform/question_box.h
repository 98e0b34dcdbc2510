#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class Answer { Yes, No, Closed };

// A modal confirmation: question icon, the German title "Bestätigung" and the buttons "&Ja"
// (default, Enter) and "&Nein" (Esc). Closing the box by its close box is its own answer.
Answer askQuestion(QWidget* parent, const QString& text);

}  // namespace platform
