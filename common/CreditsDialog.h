#pragma once

#include <functional>

#include <QDialog>

class QVBoxLayout;

// Who made a program: its logo beside a column that starts with the product's
// name in large type; each program adds its own lines and ends with "OK".
class CreditsDialog : public QDialog
{
    Q_OBJECT

public:
    // Built the first time it shows.
    void setVisible(bool visible) override;

protected:
    CreditsDialog(std::function<QPixmap()> logo, const QString &product, QWidget *parent);
    // Adds the lines under the product's name, with the calls below.
    virtual void fill() = 0;
    void addLine(const QString &text);
    void addHeading(const QString &text);
    void addWidget(QWidget *widget, Qt::Alignment alignment = {});
    // The default button that closes the dialog, at the column's foot.
    void addOkButton();

private:
    void build();

    std::function<QPixmap()> m_logo;
    QString m_product;
    QVBoxLayout *m_text = nullptr;
};
