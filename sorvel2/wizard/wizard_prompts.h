#pragma once

#include <QString>

class QWidget;

namespace sorvel2 {

// Every message and question of the wizard goes through this, so that tests and the monkey walk
// can answer them without a person.
class WizardPrompts {
  public:
    // An error stopped what the user asked (a cell that cannot be read); a warning refused it
    // and changed nothing (a paste, a hazard class); information tells what was done.
    enum class Kind { Information, Warning, Error };

    virtual ~WizardPrompts() = default;
    // A box with OK.
    virtual void message(const QString& text, Kind kind) = 0;
    // A box with "Да" and "Нет", "Нет" the default; true for "Да".
    virtual bool yesNo(const QString& question) = 0;
};

// The boxes themselves, over `parent`.
class QtWizardPrompts : public WizardPrompts {
  public:
    explicit QtWizardPrompts(QWidget* parent) : parent_(parent) {}
    void message(const QString& text, Kind kind) override;
    bool yesNo(const QString& question) override;

  private:
    QWidget* parent_;
};

}  // namespace sorvel2
