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
    // Like rowsFile(), but a collection kept by people of several countries (name, shelf mark,
    // address, date, subject): digits in every text column, plain and accented Latin, and a
    // share of Greek and Cyrillic, so that sorting has to weigh numbers, marks and scripts.
    QByteArray mixedRowsFile(qsizetype rows);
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
    void appendMixedName(QByteArray& out);
    void appendShelfMark(QByteArray& out);
    void appendMixedAddress(QByteArray& out);
    void appendDate(QByteArray& out);
    void appendSubject(QByteArray& out);

    quint64 m_state;
    std::vector<double> m_cityWeights; // cumulative, a few big cities and a long tail
};
