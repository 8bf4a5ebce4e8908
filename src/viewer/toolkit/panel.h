// A borderless panel: a filled rectangle that holds other controls and hides
// and shows them with itself. Its caption is kept but never drawn. Hiding
// with the keyboard focus on one of its controls, and showing, it tells its
// tool window, which decides where the focus goes.
#pragma once

#include <QString>
#include <QColor>
#include <QWidget>

namespace toolkit {

class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    // Fills the panel only; the children keep their own colours.
    void setBackColour(const QColor& colour);

    void setCaption(const QString& caption) { caption_ = caption; }
    const QString& caption() const { return caption_; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColour_;
    QString caption_;
};

}  // namespace toolkit
