#pragma once

#include <QString>

// One directive line of the preferences file: "#name text".
struct directiveClass {
    QString name; // between the "#" and the first space, lower-cased
    QString text; // everything after that first space, unchanged
};
