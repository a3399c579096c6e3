#pragma once

class QString;
class QWidget;

namespace sorvel {

// Every message of sorvel goes through this, so tests can answer it without a person.
class UserPrompts {
  public:
    virtual ~UserPrompts() = default;
    // A modal box with an OK button over `parent`, telling the user what is wrong.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A modal question with "Да" and "Нет"; true for "Да".
    virtual bool yesNo(QWidget* parent, const QString& text) = 0;
    // A save dialog for a document with several formats (`filters`); the chosen path with the
    // suffix of the chosen filter when the user typed none, or an empty string when the user
    // cancelled. It does not ask about replacing a file: the caller asks with yesNo, so a
    // test can answer that question too.
    virtual QString chooseSaveFile(QWidget* parent, const QString& caption,
                                   const QString& suggestedPath, const QString& filters) = 0;
};

class MessageBoxPrompts : public UserPrompts {
  public:
    void message(QWidget* parent, const QString& text) override;
    bool yesNo(QWidget* parent, const QString& text) override;
    QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                           const QString& filters) override;
};

}  // namespace sorvel
