#pragma once

#include <QString>

// The topic that is open in the Specific Topic window, handed over from the Topics window.
namespace Module1 {
extern QString MyTopic;
extern QString CH1;
extern QString CH2;
extern QString CH3;
extern QString CH4;
extern QString CH5;
// True only while the Topics window applies its saved position and size.
extern bool IamOpeningFlag;

void setTopic(const QString& name, const QString& ch1, const QString& ch2, const QString& ch3,
              const QString& ch4, const QString& ch5);
void clearTopic();
} // namespace Module1
