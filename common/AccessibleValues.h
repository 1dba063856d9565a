#pragma once

class QComboBox;
class QLabel;
class QString;

// Controls whose accessible name is their caption and whose accessible value
// is what they show. Qt names a combo box by its current text on this
// platform and a label with a name of its own has no value; a screen reader
// then reads either the value without its meaning or the meaning alone.
namespace AccessibleValues {

// The chooser keeps `caption` as its name; its value is the chosen text.
void chooser(QComboBox *combo, const QString &caption);
// The label is named `caption`; its value is its text. Changes of the text
// are announced.
void valueLabel(QLabel *label, const QString &caption);
// Announces a new text of a label made by valueLabel().
void announce(QLabel *label);

} // namespace AccessibleValues
