// A push button with a caption; its Click is QAbstractButton::clicked.
#pragma once

#include <QPushButton>

namespace toolkit {

class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);
};

}  // namespace toolkit
