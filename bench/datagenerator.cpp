/*
 * Builds benchmark file contents from one seeded splitmix64 stream: each append helper draws
 * through below() or next() and writes UTF-8 bytes straight into a growing QByteArray. rowsFile(),
 * mixedRowsFile() and topicsFile() call the helpers in a fixed order for every line, with a TAB
 * between cells and TAB plus LF at the end. Every draw advances the single m_state, so the bytes
 * for a seed depend on the exact sequence of calls: adding, removing or reordering any draw
 * changes everything generated after it. Text cells are capped in characters rather than bytes
 * through utf8Length() and truncateCharacters().
 */
#include "datagenerator.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Mostly English names, with a share of names that need more than ASCII and a few that
// people type in lower case, so that sorting has to fold case beyond A to Z.
const char* const kFirstNames[] = {
    "James",    "Mary",    "Robert",    "Patricia", "John",     "Jennifer", "Michael",
    "Linda",    "David",   "Elizabeth", "William",  "Barbara",  "Richard",  "Susan",
    "Joseph",   "Jessica", "Thomas",    "Sarah",    "Charles",  "Karen",    "Daniel",
    "Nancy",    "Matthew", "Betty",     "Anthony",  "Margaret", "Mark",     "Sandra",
    "Paul",     "Ashley",  "Steven",    "Emily",    "Andrew",   "Donna",    "Joshua",
    "Michelle", "Kevin",   "Carol",     "Brian",    "Amanda",   "George",   "Dorothy",
    "Timothy",  "Melissa", "Ronald",    "Deborah",  "Edward",   "Laura",    "Jason",
    "Rebecca",  "Ryan",    "Sharon",    "Jacob",    "Cynthia",  "Gary",     "Kathleen",
    "Nicholas", "Amy",     "Eric",      "Angela",   "Jonathan", "Helen",    "Stephen",
    "Anna",     "José",    "Zoë",       "Björn",    "Søren",    "Łukasz",   "Małgorzata",
    "François", "Chloé",   "Jürgen",    "Anaïs",    "Íñigo",    "Ærin",     "Olga",
    "Dmitrij",  "Ngozi",   "Hiroshi",
};

// Includes particles such as "van der", apostrophes, ß and other letters outside ASCII;
// appendName() picks one uniformly.
const char* const kLastNames[] = {
    "Smith",     "Johnson",    "Williams",  "Brown",      "Jones",        "Garcia",
    "Miller",    "Davis",      "Rodriguez", "Martinez",   "Hernandez",    "Lopez",
    "Gonzalez",  "Wilson",     "Anderson",  "Thomas",     "Taylor",       "Moore",
    "Jackson",   "Martin",     "Lee",       "Perez",      "Thompson",     "White",
    "Harris",    "Sanchez",    "Clark",     "Ramirez",    "Lewis",        "Robinson",
    "Walker",    "Young",      "Allen",     "King",       "Wright",       "Scott",
    "Torres",    "Nguyen",     "Hill",      "Flores",     "Green",        "Adams",
    "Nelson",    "Baker",      "Hall",      "Rivera",     "Campbell",     "Mitchell",
    "Carter",    "Roberts",    "Gomez",     "Phillips",   "Evans",        "Turner",
    "Diaz",      "Parker",     "Cruz",      "Edwards",    "Collins",      "Reyes",
    "Stewart",   "Morris",     "Morales",   "Murphy",     "Cook",         "Rogers",
    "Gutierrez", "Ortiz",      "Morgan",    "Cooper",     "Peterson",     "Bailey",
    "Reed",      "Kelly",      "Howard",    "Ramos",      "Kim",          "Cox",
    "Ward",      "Richardson", "Watson",    "Brooks",     "Chavez",       "Wood",
    "James",     "Bennett",    "Gray",      "Mendoza",    "Ruiz",         "Hughes",
    "Price",     "O'Brien",    "McDonald",  "MacLeod",    "van der Berg", "de la Cruz",
    "von Essen", "di Marco",   "Müller",    "Schröder",   "Øvergaard",    "Łęcki",
    "Núñez",     "Dvořák",     "Šimková",   "Ångström",   "Çelik",        "Gómez",
    "Peña",      "Jäger",      "Öztürk",    "Žukauskas",  "Ólafsdóttir",  "Lefèvre",
    "Groß",      "Kowalczyk",  "Nowak",     "Wiśniewski", "Papadopoulos",
};

// Combined with a house number and one of kStreetTypes in seven of eight streets built by
// appendStreet().
const char* const kStreetNames[] = {
    "Main",        "Oak",      "Maple",     "Cedar",      "Elm",         "Washington", "Lake",
    "Hill",        "Park",     "Pine",      "Sunset",     "Highland",    "Meadow",     "Riverside",
    "Church",      "Mill",     "Station",   "Victoria",   "Queen",       "King",       "North",
    "South",       "West",     "East",      "Chestnut",   "Willow",      "Forest",     "Orchard",
    "Spring",      "Valley",   "Jefferson", "Lincoln",    "Franklin",    "Madison",    "Jackson",
    "Adams",       "Harbour",  "Bridge",    "Market",     "School",      "Prospect",   "Ridge",
    "Fairview",    "Woodland", "Greenwood", "Lakeview",   "Cherry Tree", "Old Farm",   "St. Mary's",
    "Kingsbridge", "Ashford",  "Beaumont",  "Montgomery", "Brookside",
};

const char* const kStreetTypes[] = {
    "Street", "Avenue",  "Boulevard", "Road",     "Lane",  "Drive",   "Court",
    "Place",  "Terrace", "Way",       "Crescent", "Close", "Parkway", "Square",
};

// Addresses written the way the country writes them.
const char* const kForeignStreets[] = {
    "Hauptstraße",
    "Königsallee",
    "Bahnhofstraße",
    "Rue de la Paix",
    "Avenue des Champs-Élysées",
    "Calle Mayor",
    "Gran Vía",
    "Via Roma",
    "Ulica Marszałkowska",
    "Storgatan",
    "Nørrebrogade",
    "Rua Augusta",
    "Karl-Johans gate",
    "Váci utca",
    "Dłuższa",
    "Økernveien",
};

// Appended after a comma to about one street in three.
const char* const kUnits[] = {
    "Apartment 12B", "Suite 400",     "Floor 3", "Unit 7",       "Building C, Entrance 2",
    "Second Floor",  "Room 114",      "Apt. 5",  "Ground Floor", "c/o Medical Centre North Wing",
    "Suite 1200",    "Rear Entrance", "Block D", "Penthouse",    "Clinic Wing, Level 4",
};

// Appended after a comma to about one street in five; it can push a long address past the
// 80-character cap.
const char* const kExtras[] = {
    "opposite the town hall",      "next to the pharmacy", "behind the railway station",
    "entrance from the courtyard", "ring the bell twice",  "parking at the rear",
    "corner of Market Square",     "above the bakery",     "across from Central Park",
};

// Ordered by size: the first ones turn up most often (weights fall off as 1/rank).
const char* const kCities[] = {
    "New York",     "London",      "Paris",       "Berlin",       "Chicago",   "Toronto",
    "Madrid",       "Rome",        "München",     "Los Angeles",  "Houston",   "Zürich",
    "Vienna",       "Amsterdam",   "São Paulo",   "Kraków",       "Barcelona", "Hamburg",
    "Philadelphia", "Phoenix",     "San Antonio", "San Diego",    "Dallas",    "Boston",
    "Seattle",      "Denver",      "Montréal",    "Lyon",         "Marseille", "Milano",
    "Napoli",       "Torino",      "Köln",        "Frankfurt",    "Stuttgart", "Düsseldorf",
    "Malmö",        "Göteborg",    "Stockholm",   "København",    "Oslo",      "Tromsø",
    "Helsinki",     "Reykjavík",   "Dublin",      "Edinburgh",    "Glasgow",   "Manchester",
    "Liverpool",    "Bristol",     "Leeds",       "Sheffield",    "Cardiff",   "Belfast",
    "Łódź",         "Warszawa",    "Gdańsk",      "Wrocław",      "Poznań",    "Praha",
    "Brno",         "Bratislava",  "Budapest",    "Ljubljana",    "Zagreb",    "Beograd",
    "București",    "Sofia",       "Athína",      "Thessaloníki", "İstanbul",  "Ankara",
    "Lisboa",       "Porto",       "Sevilla",     "Valencia",     "Málaga",    "Córdoba",
    "Bilbao",       "Genève",      "Lausanne",    "Besançon",     "Nîmes",     "Orléans",
    "Bordeaux",     "Toulouse",    "Nice",        "Strasbourg",   "Antwerpen", "Bruxelles",
    "Liège",        "Rotterdam",   "Utrecht",     "Den Haag",     "Eindhoven", "Luxembourg",
    "Austin",       "Nashville",   "Portland",    "Las Vegas",    "Memphis",   "Louisville",
    "Baltimore",    "Milwaukee",   "Albuquerque", "Tucson",       "Fresno",    "Sacramento",
    "Atlanta",      "Miami",       "Omaha",       "Raleigh",      "Cleveland", "Tulsa",
    "Oakland",      "Minneapolis", "Wichita",     "Arlington",    "Tampa",     "New Orleans",
    "Honolulu",     "Anchorage",   "Vancouver",   "Calgary",      "Edmonton",  "Ottawa",
    "Winnipeg",     "Québec",      "Halifax",     "Victoria",     "Saskatoon", "Regina",
    "Springfield",  "Fairview",    "Riverside",   "Greenville",   "Franklin",  "Clinton",
    "Salem",        "Madison",     "Georgetown",  "Ashland",      "Dover",     "Oxford",
};

// Chosen uniformly by appendSpeciality(), which leaves the cell empty in one row of fifty.
const char* const kSpecialities[] = {
    "General Practice",
    "Cardiology",
    "Dermatology",
    "Paediatrics",
    "Orthopaedics",
    "Neurology",
    "Ophthalmology",
    "Psychiatry",
    "Radiology",
    "Oncology",
    "Gynaecology",
    "Urology",
    "Dentistry",
    "Physiotherapy",
    "Anaesthesiology",
    "Endocrinology",
    "Gastroenterology",
    "Nephrology",
    "Pulmonology",
    "Rheumatology",
    "ENT",
    "Allergology",
    "Geriatrics",
    "Haematology",
    "Sports Medicine",
    "Plastic Surgery",
    "General Surgery",
    "Vascular Surgery",
    "Infectious Diseases",
    "Nutrition",
    "Occupational Therapy",
    "Speech Therapy",
    "Chiropractic",
    "Podiatry",
    "Psychology",
    "Homöopathie",
    "Médecine générale",
    "Pédiatrie",
    "Orthodontics",
    "Osteopathy",
};

// Each word is at most eight characters, which topicsFile() relies on to keep topic names short.
const char* const kTopicWords[] = {
    "Doctors",  "Books",   "Recipes",  "Clients", "Garden",  "Music",   "Films",    "Wines",
    "Contacts", "Shops",   "Plumbers", "Friends", "Stamps",  "Coins",   "Tools",    "Plants",
    "Dates",    "Records", "Patients", "Members", "Vendors", "Tenants", "Students", "Lawyers",
};

// Five parameter names per kind of topic (the Topics window takes at most 15 characters each).
const char* const kTopicParameters[][5] = {
    {"Name", "Telephone", "Street", "City", "Speciality"},
    {"Title", "Author", "Publisher", "Year", "Shelf"},
    {"Dish", "Cuisine", "Ingredients", "Time", "Source"},
    {"Company", "Contact", "Address", "Country", "Account"},
    {"Plant", "Variety", "Bed", "Sown", "Harvest"},
    {"Artist", "Album", "Label", "Year", "Genre"},
    {"Name", "E-mail", "Address", "Birthday", "Notes"},
    {"Item", "Maker", "Bought", "Price", "Condition"},
};

// The mixed collection: Greek and Cyrillic names beside the Latin ones above.
const char* const kGreekFirstNames[] = {
    "Γιώργος",  "Μαρία",   "Νίκος", "Ελένη", "Δημήτρης",
    "Κατερίνα", "Γιάννης", "Σοφία", "Άννα",  "Ιωάννης",
};
// The Greek and Cyrillic tables each hold ten entries and are used only by appendMixedName().
const char* const kGreekLastNames[] = {
    "Παπαδόπουλος", "Οικονόμου", "Γεωργίου",  "Νικολάου", "Καραγιάννης",
    "Βασιλείου",    "Αθανασίου", "Δημητρίου", "Ζαχαρίου", "Ψαρράς",
};
const char* const kCyrillicFirstNames[] = {
    "Сергей", "Анна", "Дмитрий", "Ольга", "Алексей", "Екатерина", "Иван", "Юлия", "Пётр", "Жанна",
};
const char* const kCyrillicLastNames[] = {
    "Иванов",   "Смирнова", "Кузнецов", "Попова",  "Соколов",
    "Лебедева", "Козлов",   "Новикова", "Морозов", "Фёдорова",
};

// Shelf marks, rooms and boxes: numbers of every length, some with leading zeros.
const char* const kPlaces[] = {
    "Room",    "Box",     "Shelf", "Raum",    "Salle", "Sala",   "Fach",
    "Étagère", "Αίθουσα", "Ράφι",  "Комната", "Полка", "Škatla", "Kiste",
};

// Some entries put the street type first and some use Greek or Cyrillic, so the house number lands
// next to text of any script.
const char* const kMixedStreets[] = {
    "Rue de l'Église",     "Hauptstraße",    "Avenue Émile Zola", "Calle Mayor",   "Öresundsvägen",
    "Main Street",         "Via Garibaldi",  "Østerbrogade",      "Plac Wolności", "Οδός Ερμού",
    "Λεωφόρος Αλεξάνδρας", "улица Тверская", "проспект Мира",     "Bahnhofstraße", "Church Lane",
};

const char* const kMixedCities[] = {
    "Paris", "Berlin",      "London",          "Αθήνα", "Москва",   "Zürich", "Kraków",
    "Köln",  "Θεσσαλονίκη", "Санкт-Петербург", "Malmö", "New York", "Genève", "Århus",
};

// Half of these get a number appended, so entries such as "Atlas, volume" become "Atlas, volume
// 3".
const char* const kSubjects[] = {
    "Café history",     "Crème brûlée recipes",
    "Smörgåsbord",      "Ærø ferry timetables",
    "Straße maps",      "ﬁnance reports",
    "Œuvres complètes", "Φάρμακα",
    "Ιστορία",          "Лекарства",
    "История",          "Économie",
    "Zoology",          "Ølbrygning",
    "Ångström units",   "Naïve art",
    "Mathematics",      "Übersetzungen",
    "Ελληνικά",         "Русская поэзия",
    "Atlas, volume",    "Letters, part",
    "Photographs",      "Tax return",
};

// Yields the element count of a real array at compile time; a pointer does not match, so a table
// cannot silently lose its size. For kTopicParameters it counts the rows, not the five names.
template <typename T, size_t N> constexpr int countOf(T (&)[N]) {
    return int(N);
}

void append(QByteArray& out, const char* text) {
    out.append(text);
}

// Characters (not bytes) in a piece of UTF-8.
qsizetype utf8Length(const char* data, qsizetype size) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < size; ++i)
        count += (uchar(data[i]) & 0xC0) != 0x80;
    return count;
}

// Cuts the text from `from` on to at most `limit` characters, never inside a character.
void truncateCharacters(QByteArray& out, qsizetype from, qsizetype limit) {
    // A character ends only where the next lead byte starts, so the cut at the (limit+1)th lead
    // byte keeps the last character's continuation bytes intact.
    qsizetype chars = 0;
    for (qsizetype i = from; i < out.size(); ++i) {
        if ((uchar(out[i]) & 0xC0) != 0x80) {
            if (chars == limit) {
                out.truncate(i);
                break;
            }
            ++chars;
        }
    }
    // After a cut, trailing spaces and then one comma are dropped, so "Smith, " cut after the
    // space ends as "Smith" and not with a dangling separator.
    while (out.size() > from && out.back() == ' ')
        out.chop(1);
    if (out.size() > from && out.back() == ',')
        out.chop(1);
}

} // namespace

// Builds cumulative weights 1/1, 1/1+1/2, … and divides them by the total so the last is about 1.
// With three cities: 1, 1.5, 1.833 become 0.545, 0.818, 1.0, so the first city takes 54.5% of
// draws.
DataGenerator::DataGenerator(quint64 seed) : m_state(seed) {
    double sum = 0;
    for (int i = 0; i < countOf(kCities); ++i) {
        sum += 1.0 / double(i + 1);
        m_cityWeights.push_back(sum);
    }
    for (double& weight : m_cityWeights)
        weight /= sum;
}

// splitmix64: small, fast and the same on every platform.
quint64 DataGenerator::next() {
    // The output depends only on the advanced state, so the same seed always yields the same
    // sequence on every platform.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int DataGenerator::below(int bound) {
    // Keeps the top 31 bits and reduces them modulo bound, giving 0 … bound-1; bound must be
    // positive, as zero would divide by zero.
    return int((next() >> 33) % quint64(bound));
}

void DataGenerator::appendDigits(QByteArray& out, int count) {
    for (int i = 0; i < count; ++i)
        out.append(char('0' + below(10)));
}

void DataGenerator::appendName(QByteArray& out) {
    // Remembers where this name starts so the lower-casing and the 30-character cap touch only
    // this cell.
    const qsizetype start = out.size();
    const char* first = kFirstNames[below(countOf(kFirstNames))];
    const char* last = kLastNames[below(countOf(kLastNames))];
    // Style shares: 70% "Last, First", 15% "First Last", 10% "Dr. First Last", 5% "last, first" in
    // lower case.
    const int style = below(100);
    if (style < 70) {
        append(out, last);
        out.append(", ");
        append(out, first);
    } else if (style < 85) {
        append(out, first);
        out.append(' ');
        append(out, last);
    } else if (style < 95) {
        out.append("Dr. ");
        append(out, first);
        out.append(' ');
        append(out, last);
    } else {
        // Typed without capitals.
        append(out, last);
        out.append(", ");
        append(out, first);
        // Only ASCII A to Z are lowered (adding 32); bytes of multi-byte letters fall outside that
        // range, so a name starting with Ł keeps its capital.
        for (qsizetype i = start; i < out.size(); ++i) {
            if (out[i] >= 'A' && out[i] <= 'Z')
                out[i] = char(out[i] + 32);
        }
    }
    if (utf8Length(out.constData() + start, out.size() - start) > 30)
        truncateCharacters(out, start, 30);
}

void DataGenerator::appendTelephone(QByteArray& out) {
    // Six formats, equally likely; the default case takes the sixth, and one in ten of those
    // leaves the cell empty, about one row in sixty overall.
    switch (below(6)) {
    case 0:
        out.append("+1 (");
        appendDigits(out, 3);
        out.append(") ");
        appendDigits(out, 3);
        out.append('-');
        appendDigits(out, 4);
        break;
    case 1:
        out.append('(');
        appendDigits(out, 3);
        out.append(") ");
        appendDigits(out, 3);
        out.append('-');
        appendDigits(out, 4);
        break;
    case 2:
        out.append("+49 ");
        appendDigits(out, 2);
        out.append(' ');
        appendDigits(out, 7);
        break;
    case 3:
        // Produces, for example, "020 1234 5678"; the leading zero is fixed text, not a draw.
        out.append("020 ");
        appendDigits(out, 4);
        out.append(' ');
        appendDigits(out, 4);
        break;
    case 4:
        out.append("+33 ");
        appendDigits(out, 1);
        for (int i = 0; i < 4; ++i) {
            out.append(' ');
            appendDigits(out, 2);
        }
        break;
    default:
        if (below(10) == 0)
            break; // no telephone known
        appendDigits(out, 3);
        out.append(' ');
        appendDigits(out, 4);
        break;
    }
}

void DataGenerator::appendStreet(QByteArray& out) {
    const qsizetype start = out.size();
    // One street in eight is written as the country writes it, name then a number 1 to 240; the
    // rest put a number 1 to 9999 first, as in "417 Maple Drive".
    if (below(8) == 0) {
        append(out, kForeignStreets[below(countOf(kForeignStreets))]);
        out.append(' ');
        out.append(QByteArray::number(1 + below(240)));
    } else {
        out.append(QByteArray::number(1 + below(9999)));
        out.append(' ');
        append(out, kStreetNames[below(countOf(kStreetNames))]);
        out.append(' ');
        append(out, kStreetTypes[below(countOf(kStreetTypes))]);
    }
    if (below(3) == 0) {
        out.append(", ");
        append(out, kUnits[below(countOf(kUnits))]);
    }
    if (below(5) == 0) {
        out.append(", ");
        append(out, kExtras[below(countOf(kExtras))]);
    }
    // The unit and extra can make a street long; it is cut to 80 characters, never in the middle
    // of a character.
    if (utf8Length(out.constData() + start, out.size() - start) > 80)
        truncateCharacters(out, start, 80);
}

void DataGenerator::appendCity(QByteArray& out) {
    // The top 53 bits of a draw scaled by 2^-53 give u in [0, 1).
    const double u = double(next() >> 11) * 0x1.0p-53;
    // lower_bound finds the first cumulative weight not below u, so city i wins when u falls
    // between weights i-1 and i.
    const auto it = std::lower_bound(m_cityWeights.begin(), m_cityWeights.end(), u);
    const auto index =
        std::min<std::ptrdiff_t>(std::distance(m_cityWeights.begin(), it), countOf(kCities) - 1);
    append(out, kCities[index]);
}

void DataGenerator::appendSpeciality(QByteArray& out) {
    if (below(50) == 0)
        return; // not filled in
    append(out, kSpecialities[below(countOf(kSpecialities))]);
}

QByteArray DataGenerator::rowsFile(qsizetype rows) {
    QByteArray out;
    // Reserves an estimated 96 bytes per line to avoid repeated growth; the real length varies per
    // row.
    out.reserve(rows * 96);
    for (qsizetype r = 0; r < rows; ++r) {
        appendName(out);
        out.append('\t');
        appendTelephone(out);
        out.append('\t');
        appendStreet(out);
        out.append('\t');
        appendCity(out);
        out.append('\t');
        appendSpeciality(out);
        // The fifth cell is followed by TAB before LF, even when that cell is empty.
        out.append("\t\n");
    }
    return out;
}

void DataGenerator::appendMixedName(QByteArray& out) {
    const qsizetype start = out.size();
    // 15% Greek "Last, First", 15% Cyrillic "Last First" without a comma, the other 70% the Latin
    // names of appendName().
    const int script = below(100);
    if (script < 15) {
        append(out, kGreekLastNames[below(countOf(kGreekLastNames))]);
        out.append(", ");
        append(out, kGreekFirstNames[below(countOf(kGreekFirstNames))]);
    } else if (script < 30) {
        append(out, kCyrillicLastNames[below(countOf(kCyrillicLastNames))]);
        out.append(' ');
        append(out, kCyrillicFirstNames[below(countOf(kCyrillicFirstNames))]);
    } else {
        appendName(out);
        // Returns at once because appendName() already applied its own cap, and the distinguishing
        // number is only for Greek and Cyrillic names.
        return;
    }
    // Some people are entered with a number to tell them apart.
    if (below(5) == 0) {
        out.append(' ');
        out.append(QByteArray::number(1 + below(30)));
    }
    if (utf8Length(out.constData() + start, out.size() - start) > 30)
        truncateCharacters(out, start, 30);
}

void DataGenerator::appendShelfMark(QByteArray& out) {
    append(out, kPlaces[below(countOf(kPlaces))]);
    out.append(' ');
    // Style 0 gives three random digits such as "007"; styles 1 to 3 give 1–9, 1–120 or 1–2500
    // without leading zeros.
    const int style = below(4);
    if (style == 0) {
        appendDigits(out, 3); // may begin with zeros
    } else {
        out.append(QByteArray::number(1 + below(style == 1 ? 9 : style == 2 ? 120 : 2500)));
    }
    // One in three gets ".n" or "-n" with n from 1 to 40, and one in six a letter a to d, as in
    // "Box 12-3b".
    if (below(3) == 0) {
        out.append(below(2) ? "." : "-");
        out.append(QByteArray::number(1 + below(40)));
    }
    if (below(6) == 0)
        out.append(char('a' + below(4)));
}

void DataGenerator::appendMixedAddress(QByteArray& out) {
    const qsizetype start = out.size();
    const char* street = kMixedStreets[below(countOf(kMixedStreets))];
    // The inner below(4) is drawn first: one number in four runs to 999, the rest to 60. The
    // number is drawn before the order is chosen.
    const QByteArray number = QByteArray::number(1 + below(below(4) == 0 ? 999 : 60));
    if (below(2) == 0) {
        out.append(number);
        out.append(' ');
        append(out, street);
    } else {
        append(out, street);
        out.append(' ');
        out.append(number);
    }
    if (below(3) == 0) {
        out.append(", ");
        // A postal code from 10000 to 99998 goes in one address of three, before the city.
        out.append(QByteArray::number(10000 + below(89999)));
    }
    out.append(", ");
    append(out, kMixedCities[below(countOf(kMixedCities))]);
    if (utf8Length(out.constData() + start, out.size() - start) > 80)
        truncateCharacters(out, start, 80);
}

void DataGenerator::appendDate(QByteArray& out) {
    // Days stop at 28, so every month has a valid date; years run from 1950 to 2024.
    const int year = 1950 + below(75);
    const int month = 1 + below(12);
    const int day = 1 + below(28);
    if (below(2) == 0) {
        out.append(QByteArray::number(year) + '-' + QByteArray::number(month) + '-' +
                   QByteArray::number(day)); // 2024-3-9, as people type it
    } else {
        // The other half pads month and day to two digits, as in 2024-03-09.
        const auto two = [](int n) { return QByteArray::number(n).rightJustified(2, '0'); };
        out.append(QByteArray::number(year) + '-' + two(month) + '-' + two(day));
    }
}

void DataGenerator::appendSubject(QByteArray& out) {
    append(out, kSubjects[below(countOf(kSubjects))]);
    if (below(2) == 0) {
        out.append(' ');
        // Of the half that get a number, one in three draws up to 1000 and the rest up to 12.
        out.append(QByteArray::number(1 + below(below(3) == 0 ? 1000 : 12)));
    }
}

QByteArray DataGenerator::mixedRowsFile(qsizetype rows) {
    QByteArray out;
    out.reserve(rows * 110);
    for (qsizetype r = 0; r < rows; ++r) {
        appendMixedName(out);
        out.append('\t');
        appendShelfMark(out);
        out.append('\t');
        appendMixedAddress(out);
        out.append('\t');
        appendDate(out);
        out.append('\t');
        appendSubject(out);
        out.append("\t\n");
    }
    return out;
}

QByteArray DataGenerator::topicsFile(qsizetype topics) {
    QByteArray out;
    out.reserve(topics * 64);
    for (qsizetype t = 0; t < topics; ++t) {
        // The number keeps names unique; the words are at most 8 characters, so a name stays
        // within the 15 characters of the Topics window's field.
        append(out, kTopicWords[below(countOf(kTopicWords))]);
        out.append(' ');
        // t + 1 is distinct for every line, so names stay unique even when the word repeats; with
        // eight-character words the name fits 15 characters while t + 1 has at most six digits.
        out.append(QByteArray::number(t + 1));
        const auto& parameters = kTopicParameters[below(countOf(kTopicParameters))];
        // All five names of the chosen row are written, each after a TAB, so every line has six
        // cells.
        for (const char* parameter : parameters) {
            out.append('\t');
            append(out, parameter);
        }
        out.append("\t\n");
    }
    return out;
}
