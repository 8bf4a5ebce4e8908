// A push button with a caption; its Click is QAbstractButton::clicked.
// With the keyboard focus it is clicked by Space, as Qt does, and by Enter,
// as desktop buttons are, without being its window's default button.
#pragma once

#include <QPushButton>

namespace toolkit {

class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace toolkit
