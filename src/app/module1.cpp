/*
 * Module1 keeps one topic's name and its five CH strings as shared globals; setTopic replaces all
 * six together, and clearTopic empties them.
 */
#include "app/module1.h"

namespace Module1 {
QString MyTopic;
QString CH1;
QString CH2;
QString CH3;
QString CH4;
QString CH5;
bool IamOpeningFlag = false;

void setTopic(const QString& name, const QString& ch1, const QString& ch2, const QString& ch3,
              const QString& ch4, const QString& ch5) {
    MyTopic = name;
    CH1 = ch1;
    CH2 = ch2;
    CH3 = ch3;
    CH4 = ch4;
    CH5 = ch5;
}

void clearTopic() {
    setTopic({}, {}, {}, {}, {}, {});
}
} // namespace Module1
