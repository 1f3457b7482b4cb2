#pragma once

#include <QString>

#include <initializer_list>

class QWidget;

// What a screen reader says for one control: its name and, where it helps, a description.
struct AccessibleText
{
    QWidget *widget;
    QString name;
    QString description = {};
};

// Gives the controls of a window their accessible names from the window's table, and makes sure
// the program's own control classes expose the right roles (a gradient strip is a graphic, a
// caption a label, a status panel a label whose text can be read, a track bar a slider whose value
// is what it stands for).
class AccessibleNames
{
public:
    static void apply(std::initializer_list<AccessibleText> table);

    // Installs the accessibility interfaces of the program's own controls; apply() calls it.
    static void installInterfaces();
};
