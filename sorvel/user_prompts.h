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
};

class MessageBoxPrompts : public UserPrompts {
  public:
    void message(QWidget* parent, const QString& text) override;
};

}  // namespace sorvel
