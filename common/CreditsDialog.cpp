/*
 * Builds the credits dialog lazily. setVisible() calls build() on the first show, using a null
 * m_text as the mark that nothing is built yet. build() lays out the logo beside a column that
 * starts with the product name, then calls the subclass's fill(). The add calls in fill() append
 * to that column, so they work only during or after build().
 */
#include "common/CreditsDialog.h"

#include "common/Looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CreditsDialog::CreditsDialog(std::function<QPixmap()> logo, const QString &product, QWidget *parent)
    : QDialog(parent), m_logo(std::move(logo)), m_product(product)
{
    setWindowTitle(QStringLiteral("Créditos"));
}

void CreditsDialog::setVisible(bool visible)
{
    if (visible && !m_text)
        build();
    QDialog::setVisible(visible);
}

void CreditsDialog::build()
{
    auto *layout = new QHBoxLayout(this);
    auto *picture = new QLabel(this);
    // The logo is made only now, on the first show.
    picture->setPixmap(m_logo());
    picture->setAlignment(Qt::AlignTop);
    layout->addWidget(picture);

    m_text = new QVBoxLayout;
    layout->addLayout(m_text);
    auto *name = new QLabel(m_product, this);
    Looks::emphasise(name, Looks::Emphasis::Bold, 20);
    m_text->addWidget(name);
    fill();
}

void CreditsDialog::addLine(const QString &text)
{
    m_text->addWidget(new QLabel(text, this));
}

void CreditsDialog::addHeading(const QString &text)
{
    auto *label = new QLabel(text, this);
    Looks::emphasise(label, Looks::Emphasis::Bold);
    // A heading gets 8 pixels of space above it.
    m_text->addSpacing(8);
    m_text->addWidget(label);
}

void CreditsDialog::addWidget(QWidget *widget, Qt::Alignment alignment)
{
    m_text->addWidget(widget, 0, alignment);
}

void CreditsDialog::addOkButton()
{
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    m_text->addWidget(ok, 0, Qt::AlignRight);
}
