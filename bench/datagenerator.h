#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

// Realistic, repeatable contents for the program's files: a topic's rows of doctors (name,
// telephone, street address, city, speciality) and a long list of topics. The same seed and size
// always give the same bytes, so runs on different days compare.
class DataGenerator {
public:
    explicit DataGenerator(quint64 seed);

    // `rows` lines of five cells in the rows-file format (cells, a trailing TAB, LF).
    QByteArray rowsFile(qsizetype rows);
    // `topics` lines of six cells: a unique topic name and five parameter names.
    QByteArray topicsFile(qsizetype topics);

private:
    quint64 next();
    int below(int bound);
    void appendName(QByteArray& out);
    void appendTelephone(QByteArray& out);
    void appendStreet(QByteArray& out);
    void appendCity(QByteArray& out);
    void appendSpeciality(QByteArray& out);
    void appendDigits(QByteArray& out, int count);

    quint64 m_state;
    std::vector<double> m_cityWeights; // cumulative, a few big cities and a long tail
};
