// topaz_q import end to end: the sample application into a real SQLite file and into a
// throwaway PostgreSQL cluster, read back through Qt SQL; importers running at once; the
// connection forms of PostgreSQL; the queries the README shows.
#include "file/application_file.h"
#include "import/pg_target.h"
#include "model/dm_main.h"
#include "platform/ui/headlessui.h"
#include "platform/xmldom/xmldocument.h"
#include "tests/sample_file.h"
#include "tests/test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

using namespace Qt::StringLiterals;

using TestSupport::readAll;
using TestSupport::Run;

namespace {

const QString kSample = QStringLiteral(TOPAZ_EXAMPLES "/wniosek-przyklad.xml");

// What the sample file itself says: rows per table and the sum of the amounts.
struct FileFacts {
    QMap<QString, int> rows;
    double sourceAmounts = 0;

    void walk(const XmlElement& tabela) {
        const QString table = tabela.attribute("nazwa");
        for (XmlElement w = tabela.firstChildElement("WIERSZ"); !w.isNull();
             w = w.nextSiblingElement()) {
            ++rows[table];
            for (const XmlElement child : w.childElements()) {
                if (child.nameIs("TABELA")) walk(child);
                const QString column = child.attribute("nazwa");
                if (column == u"ZFP_KWOTA"_s)
                    sourceAmounts += child.text().replace(u',', u'.').toDouble();
            }
        }
    }
};

FileFacts factsOf(const QString& path) {
    FileFacts facts;
    facts.walk(
        XmlDocument::parseFile(path).root().firstChildElement("DANE").firstChildElement("TABELA"));
    return facts;
}

// A database opened by the test to look at what the import wrote.
class Peek {
public:
    explicit Peek(const std::function<void(QSqlDatabase&)>& setUp, const QString& driver) {
        db_ = QSqlDatabase::addDatabase(driver, name_);
        setUp(db_);
        if (!db_.open()) qFatal("cannot open: %s", qPrintable(db_.lastError().text()));
    }
    ~Peek() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    bool exec(const QString& sql) {
        QSqlQuery q(db_);
        if (q.exec(sql)) return true;
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    // Every row, its values joined by "|", one line each.
    QString rows(const QString& sql) {
        QSqlQuery q(db_);
        QStringList out;
        if (!q.exec(sql)) return q.lastError().text();
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            out << values.join(u'|');
        }
        return out.join(u'\n');
    }
    QVariant value(const QString& sql) { return rows(sql); }
    int count(const QString& table) {
        return value("SELECT COUNT(*) FROM \"" + table + '"').toInt();
    }
    // Rows of the table whose parent key leads nowhere.
    int orphans(const QString& table, const QString& parent) {
        return value(QStringLiteral("SELECT COUNT(*) FROM \"%1\" c WHERE NOT EXISTS (SELECT 1 FROM "
                                    "\"%2\" p WHERE p.id = c.parent_id)")
                         .arg(table, parent))
            .toInt();
    }

private:
    QString name_ = u"peek_%1"_s.arg(quintptr(this));
    QSqlDatabase db_;
};

const QStringList kChildTables =
    QStringLiteral("PLO_UDZIELONE_POMOCE PLO_PRZEWIDYWANE_PRZYCHODY PLO_ZRODLA_FINANSOWANIA_PROJ "
                   "PLO_UDZIALY_ZRODEL_FINANS PLO_ETAPY_REALIZACJI_PROJEKTOW "
                   "PLO_LOKALIZACJE_PROJEKTOW PLO_INSTYTUCJE PLO_WSKAZNIKI_CELOW_PROJEKTOW "
                   "PLO_ZAMOWIENIA_PUBLICZNE")
        .split(u' ');
const QStringList kCountedTables =
    QStringList{"PLO_WNIOSKI", "PLO_WYDATKI_W_RAMACH_PROJEKTOW", "PLO_WARTOSCI_WCP", "import_log"} +
    kChildTables;

// A throwaway cluster from pg_virtualenv, up while its command waits on the test's end of a
// pipe: the socket, in a folder of its own, trusts everyone; TCP asks for the password
// pg_virtualenv chose. The connection comes from the PG* variables pg_virtualenv sets for its
// command. Started by the first test that needs it, dropped with the test object (or when
// the test dies: the pipe closes).
class PgCluster {
public:
    ~PgCluster() {
        p_.closeWriteChannel();
        p_.waitForFinished(120000);
    }
    // Empty when the cluster runs, else why it cannot.
    QString start() {
        if (!env.isEmpty() || !failure_.isEmpty()) return failure_;
        failure_ = startOnce();
        return failure_;
    }
    QMap<QString, QString> env; // PGHOST, PGPORT, PGUSER, PGPASSWORD
    QString socketFolder() const { return dir_.path(); }

private:
    QString startOnce() {
        if (QStandardPaths::findExecutable(u"pg_virtualenv"_s).isEmpty() ||
            QDir(u"/usr/lib/postgresql"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            return u"PostgreSQL (a server and pg_virtualenv) is not installed"_s;
        if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
            return u"the Qt SQL driver QPSQL is not installed"_s;
        // -t: a cluster of its own in a temporary folder, also as root (the server then runs
        // as postgres, who must reach the socket folder).
        QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777));
        p_.start(u"pg_virtualenv"_s, {u"-t"_s, u"-c"_s, u"-s "_s + dir_.path(), u"-i"_s,
                                      u"--auth-local=trust --auth-host=scram-sha-256"_s, u"-o"_s,
                                      u"ssl=off"_s, u"sh"_s, u"-c"_s, u"env; echo; exec cat"_s});
        QMap<QString, QString> seen;
        while (p_.canReadLine() || p_.waitForReadyRead(120000)) {
            if (!p_.canReadLine()) continue;
            const QString line = QString::fromUtf8(p_.readLine()).chopped(1);
            if (line.isEmpty()) break;
            if (line.startsWith(u"PG"_s) && line.contains(u'='))
                seen.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        }
        if (!seen.contains(u"PGPORT"_s) || !seen.contains(u"PGPASSWORD"_s))
            return u"pg_virtualenv failed: "_s + QString::fromUtf8(p_.readAllStandardError());
        env = seen;
        return {};
    }

    QTemporaryDir dir_{QDir::tempPath() + u"/topaz_pg_XXXXXX"_s};
    QProcess p_;
    QString failure_;
};

// What each query of the README gives on the sample (regular expressions, rows joined by
// "|", one line each).
const QString kSampleTitle =
    u"Przebudowa drogi krajowej nr 30 na odcinku Nowogrodziec – Zebrzydowa"_s;
const QStringList kReadmeFigures{
    u"1\\|"_s + kSampleTitle + u"\\|2005-01-01"_s,
    kSampleTitle + u"\\|2005\\|800000\\|600000\\|200000\\|0\n"_s + kSampleTitle +
        u"\\|2006\\|800000\\|600000\\|200000\\|0"_s,
    u"2005\\|800000\\|600000\\|200000\\|0\n2006\\|800000\\|600000\\|200000\\|0"_s,
    QStringLiteral(".*/wniosek-przyklad\\.xml\\|[0-9a-f]{4}(-[0-9a-f]{4}){3}\\|zaimportowany\\|"
                   "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ")};

// Copies of the sample, each with its own title and so its own checksum, saved as the editor
// saves them.
QStringList writeCopies(const QString& folder, int count) {
    QStringList paths;
    TestSupport::withOpenedSample([&](TdmDataSets& dm, ApplicationFile& file) {
        DataSet& w = dm.table("dsWniosek");
        for (int i = 0; i < count; ++i) {
            w.edit();
            w.field("tytul_projektu").setValue(u"Wniosek %1"_s.arg(i));
            w.post();
            const QString path = QDir(folder).filePath(u"w%1.xml"_s.arg(i));
            if (!file.saveAs(path)) {
                paths.clear();
                return false;
            }
            paths << path;
        }
        return true;
    });
    return paths;
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT

private:
    QString path(const QString& name) const { return work_.filePath(name); }
    std::unique_ptr<Peek> peekSqlite(const QString& file) {
        return std::make_unique<Peek>([&](QSqlDatabase& db) { db.setDatabaseName(file); },
                                      u"QSQLITE"_s);
    }

    // topaz_q import, started; finished() waits for it.
    std::unique_ptr<QProcess> start(const QStringList& args, const QStringList& env = {}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(environment(env));
        p->start(QStringLiteral(TOPAZ_BIN_DIR "/topaz_q"),
                 QStringList{u"import"_s, u"--bin"_s, QStringLiteral(TOPAZ_EXAMPLES)} + args);
        return p;
    }
    static Run finished(QProcess& p) {
        Run r;
        if (!p.waitForFinished(600000)) return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    Run topaz(const QStringList& args, const QStringList& env = {}) {
        return finished(*start(args, env));
    }
    // The system's environment without the PG* variables, plus the given ones.
    QProcessEnvironment environment(const QStringList& env) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& key : e.keys())
            if (key.startsWith(u"PG"_s)) e.remove(key);
        e.insert(u"ZELGR_REGISTRY"_s, path(u"registry.ini"_s));
        for (const QString& pair : env)
            e.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        return e;
    }
    void startCluster() {
        const QString failure = cluster_.start();
        if (!failure.isEmpty()) QSKIP(qPrintable(failure + u": PostgreSQL is not tested"_s));
    }
    QString pg(const char* name) const { return cluster_.env.value(QLatin1String(name)); }
    QString pgUrl(const QString& database) const {
        return u"postgresql://%1:%2@127.0.0.1:%3/%4"_s.arg(
            pg("PGUSER"), QString::fromLatin1(QUrl::toPercentEncoding(pg("PGPASSWORD"))),
            pg("PGPORT"), database);
    }
    std::unique_ptr<Peek> peekPg(const QString& database) {
        return std::make_unique<Peek>(
            [&](QSqlDatabase& db) {
                db.setHostName(pg("PGHOST"));
                db.setPort(pg("PGPORT").toInt());
                db.setDatabaseName(database);
                db.setUserName(pg("PGUSER"));
                db.setPassword(pg("PGPASSWORD"));
            },
            u"QPSQL"_s);
    }

    QTemporaryDir work_;
    FileFacts facts_;
    PgCluster cluster_;
    QStringList copies_;
    // The copies and the concurrent database in memory where it can be: the test is about
    // locking, and the disk's flushes would make it wait minutes.
    QTemporaryDir memory_{QDir(u"/dev/shm"_s).exists()
                              ? u"/dev/shm/topaz_import_XXXXXX"_s
                              : QDir::tempPath() + u"/topaz_import_XXXXXX"_s};

private slots:
    void initTestCase() {
        QVERIFY(work_.isValid());
        facts_ = factsOf(kSample);
        QCOMPARE(facts_.rows.value(u"PLO_WNIOSKI"_s), 1);
        QVERIFY(facts_.sourceAmounts > 0);
    }

    // Into a database that holds the main table without its columns: they are added. Then
    // every query the README shows, with the figures the sample holds (2005 and 2006: 800 000
    // each in all, 600 000 of it from the European fund); then the same file imported again.
    void sampleIntoSqlite() {
        const QString db = path(u"jeden.sqlite"_s);
        QVERIFY(peekSqlite(db)->exec("CREATE TABLE PLO_WNIOSKI (id INTEGER PRIMARY KEY, "
                                     "import_id INTEGER)"));
        const Run r = topaz({u"--db"_s, db, kSample});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(u"zaimportowany (wiersze: 400)"_s), qPrintable(r.out + r.err));
        auto peek = peekSqlite(db);
        for (auto it = facts_.rows.cbegin(); it != facts_.rows.cend(); ++it)
            QCOMPARE(peek->count(it.key()), it.value());
        for (const QString& t : kChildTables)
            QCOMPARE(peek->orphans(t, u"PLO_WNIOSKI"_s), 0);
        QCOMPARE(peek->orphans("PLO_WYDATKI_W_RAMACH_PROJEKTOW", "PLO_ETAPY_REALIZACJI_PROJEKTOW"),
                 0);
        QCOMPARE(peek->orphans("PLO_WARTOSCI_WCP", "PLO_WSKAZNIKI_CELOW_PROJEKTOW"), 0);
        // Amounts are numbers, dates are dates, the log says what was imported.
        QCOMPARE(peek->value("SELECT COUNT(*) FROM PLO_ZRODLA_FINANSOWANIA_PROJ WHERE "
                             "typeof(ZFP_KWOTA) NOT IN ('integer', 'real', 'null')")
                     .toInt(),
                 0);
        QCOMPARE(peek->value("SELECT SUM(ZFP_KWOTA) FROM PLO_ZRODLA_FINANSOWANIA_PROJ").toDouble(),
                 facts_.sourceAmounts);
        QCOMPARE(
            peek->value("SELECT file_name || ' ' || checksum || ' ' || module_version || ' ' || "
                        "outcome FROM import_log")
                .toString(),
            kSample + u" 61ad-842d-239c-b689 1.0.0.0 zaimportowany"_s);

        const QString section = QString::fromUtf8(readAll(TOPAZ_EXAMPLES "/../README.md"))
                                    .section(u"## Importing applications"_s, 1)
                                    .section(u"\n## "_s, 0, 0);
        QStringList queries;
        const QRegularExpression shown(u"sqlite3 [^\"]*\"([^\"]+)\""_s);
        for (auto m = shown.globalMatch(section); m.hasNext();)
            queries << m.next().captured(1).simplified();
        QCOMPARE(queries.size(), kReadmeFigures.size());
        for (qsizetype i = 0; i < queries.size(); ++i) {
            const QString got = peek->rows(queries[i]);
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(kReadmeFigures[i]))
                         .match(got)
                         .hasMatch(),
                     qPrintable(queries[i] + u"\n gives: "_s + got));
        }
        peek.reset();

        // The same file again is skipped; with --replace it takes the place of its old copy.
        const Run again = topaz({u"--db"_s, db, u"-j"_s, u"2"_s, kSample, kSample});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out.count(u"pominięty"_s), 2);
        const Run replaced = topaz({u"--db"_s, db, u"--replace"_s, u"--json"_s, kSample});
        QCOMPARE(replaced.exitCode, 0);
        QVERIFY2(replaced.out.contains(u"\"outcome\": \"replaced\""_s), qPrintable(replaced.out));
        peek = peekSqlite(db);
        QCOMPARE(peek->count("PLO_WNIOSKI"), 1);
        QCOMPARE(peek->count("PLO_WYDATKI_W_RAMACH_PROJEKTOW"),
                 facts_.rows.value("PLO_WYDATKI_W_RAMACH_PROJEKTOW"));
        QCOMPARE(peek->value("SELECT COUNT(*) || outcome FROM import_log").toString(),
                 u"1zastąpiony"_s);
    }

    // Files refused, a database that fails half-way through a file (the whole file is rolled
    // back) and a column of another kind: the database stays byte for byte as it was.
    void refusalsLeaveTheDatabaseAsItWas_data() {
        QTest::addColumn<QString>("setUp"); // SQL ("|" between statements) run first
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason"); // in the output (exit code 1) or on stderr
        const auto row = [](const char* name, const char* setUp, const char* from, const char* to,
                            int exitCode, const QString& reason) {
            QTest::newRow(name) << setUp << QByteArray(from) << QByteArray(to) << exitCode
                                << reason;
        };
        row("tampered", "", ">800000<", ">800001<", 1,
            u": odrzucony: niepoprawna suma kontrolna"_s);
        row("damaged", "", "</WNIOSEK>", "</WNIOS", 1, u": odrzucony: plik uszkodzony"_s);
        row("other form type", "", "plik=\"TOPAZ_Q\"", "plik=\"TOPAZ_X\"", 1,
            u": odrzucony: plik innego typu wniosku (TOPAZ_X)"_s);
        row("failure mid-file",
            "CREATE TRIGGER awaria BEFORE INSERT ON PLO_WARTOSCI_WCP BEGIN SELECT "
            "RAISE(ABORT, 'awaria w polowie pliku'); END",
            "", "", 2, u"awaria w polowie pliku"_s);
        row("column of another kind",
            "ALTER TABLE PLO_WNIOSKI RENAME COLUMN WNI_PLAN_TERMIN_ROZPOCZECIA TO stara|ALTER "
            "TABLE PLO_WNIOSKI ADD COLUMN WNI_PLAN_TERMIN_ROZPOCZECIA NUMERIC",
            "", "", 2,
            u"Kolumna PLO_WNIOSKI.WNI_PLAN_TERMIN_ROZPOCZECIA ma w bazie danych typ NUMERIC, a "
            "import zapisuje w niej daty."_s);
    }
    void refusalsLeaveTheDatabaseAsItWas() {
        QFETCH(QString, setUp);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        const QString db = path(QTest::currentDataTag() + u".sqlite"_s);
        const QString other = QStringLiteral(TOPAZ_TEST_DATA "/applications/no-finance.xml");
        QCOMPARE(topaz({u"--db"_s, db, other}).exitCode, 0);
        for (const QString& sql : setUp.split(u'|', Qt::SkipEmptyParts))
            QVERIFY(peekSqlite(db)->exec(sql));
        QByteArray bytes = readAll(kSample);
        const QString bad = path(u"zly.xml"_s);
        QVERIFY(TestSupport::writeAll(bad, from.isEmpty() ? bytes : bytes.replace(from, to)));
        const QByteArray before = readAll(db);
        const Run r = topaz({u"--db"_s, db, u"--replace"_s, bad});
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 1) QVERIFY2(r.out.contains(bad + reason), qPrintable(r.out + r.err));
        if (exitCode == 2) QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        if (setUp.contains(u"TRIGGER"_s))
            QVERIFY2(r.err.contains(u"nic z pliku nie zapisano"_s), qPrintable(r.err));
        QCOMPARE(QCryptographicHash::hash(readAll(db), QCryptographicHash::Sha256),
                 QCryptographicHash::hash(before, QCryptographicHash::Sha256));
    }

    void sampleIntoPostgresql() {
        startCluster();
        const QString noFinance = QStringLiteral(TOPAZ_TEST_DATA "/applications/no-finance.xml");
        const QString procurement =
            QStringLiteral(TOPAZ_TEST_DATA "/applications/procurement-missing.xml");
        const QString lite = path(u"porownanie.sqlite"_s);
        for (const QString& target : {pgUrl(u"postgres"_s), lite}) {
            const Run r =
                topaz({u"--db"_s, target, u"-j"_s, u"2"_s, kSample, noFinance, procurement});
            QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        }
        auto inLite = peekSqlite(lite);
        auto inPg = peekPg(u"postgres"_s);
        for (const QString& t : kCountedTables)
            QCOMPARE(inPg->count(t), inLite->count(t));
        QCOMPARE(
            inPg->value("SELECT SUM(\"ZFP_KWOTA\") FROM \"PLO_ZRODLA_FINANSOWANIA_PROJ\"")
                .toDouble(),
            inLite->value("SELECT SUM(ZFP_KWOTA) FROM PLO_ZRODLA_FINANSOWANIA_PROJ").toDouble());
        QCOMPARE(inPg->orphans("PLO_WARTOSCI_WCP", "PLO_WSKAZNIKI_CELOW_PROJEKTOW"), 0);
        const QString byYear = QStringLiteral(
            "SELECT rok || ':' || ogolem || ':' || ue || ':' || krajowe_publiczne || "
            "':' || prywatne FROM wnioski_finansowanie ORDER BY wniosek_id, rok");
        QCOMPARE(inPg->rows(byYear), inLite->rows(byYear));
    }

    // Four importers at once over the same files, into a database none of them finds laid out:
    // every application is stored once, every file is imported by one of them and skipped by
    // the others, nobody fails.
    void concurrentImportersStoreEachApplicationOnce_data() {
        QTest::addColumn<bool>("postgres");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void concurrentImportersStoreEachApplicationOnce() {
        QFETCH(bool, postgres);
        constexpr int kFiles = 200, kImporters = 4;
        if (copies_.isEmpty()) {
            copies_ = writeCopies(memory_.path(), kFiles);
            QCOMPARE(copies_.size(), kFiles);
        }
        QString target = memory_.filePath(u"wspolbiezny.sqlite"_s);
        if (postgres) {
            startCluster();
            QVERIFY(peekPg(u"postgres"_s)->exec("CREATE DATABASE wspolbiezny"));
            target = pgUrl(u"wspolbiezny"_s);
        }
        std::vector<std::unique_ptr<QProcess>> importers;
        // Each starts at another file and goes round, so they meet on every file.
        for (int i = 0; i < kImporters; ++i)
            importers.push_back(start(QStringList{u"--db"_s, target, u"-j"_s, u"2"_s} +
                                      copies_.mid(i * kFiles / kImporters) +
                                      copies_.mid(0, i * kFiles / kImporters)));
        int imported = 0, skipped = 0;
        for (auto& p : importers) {
            const Run r = finished(*p);
            QVERIFY2(r.exitCode == 0, qPrintable(r.err.left(2000)));
            imported += int(r.out.count(u": zaimportowany"_s));
            skipped += int(r.out.count(u": pominięty"_s));
        }
        QCOMPARE(imported, kFiles);
        QCOMPARE(skipped, kFiles * (kImporters - 1));
        auto peek = postgres ? peekPg(u"wspolbiezny"_s) : peekSqlite(target);
        QCOMPARE(peek->count("PLO_WNIOSKI"), kFiles);
        QCOMPARE(peek->count("import_log"), kFiles);
        QCOMPARE(peek->count("PLO_WARTOSCI_WCP"),
                 kFiles * facts_.rows.value(u"PLO_WARTOSCI_WCP"_s));
    }

    // The URI forms psql takes, as the keyword parameters handed to the client library.
    void pgUriForms_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("parameters"); // or "!" and a piece of the error
        QTest::addColumn<QString>("shown");
        // shown: the URI itself when not given; errors ("!") show nothing
        auto row = [](const char* name, const char* uri, const char* parameters,
                      const char* shown = nullptr) {
            QTest::newRow(name) << uri << parameters
                                << (shown                ? shown
                                    : *parameters == '!' ? ""
                                                         : uri);
        };
        row("database only", "postgresql:///nabor2005", "dbname=nabor2005");
        // The socket folder and an empty URI are read by the server below.
        row("user, password, host, port, sslmode",
            "postgres://wnioski:ta%40jne@db.example.org:6432/nabor2005?sslmode=require",
            "user=wnioski password=ta@jne host=db.example.org port=6432 dbname=nabor2005 "
            "sslmode=require",
            "postgres://wnioski:***@db.example.org:6432/nabor2005?sslmode=require");
        row("user without password, no database", "postgresql://wnioski@localhost",
            "user=wnioski host=localhost");
        row("IPv6 and port", "postgresql://[::1]:5433/db", "host=::1 port=5433 dbname=db");
        row("two hosts", "postgresql://a:5432,b:5433/db?target_session_attrs=any",
            "host=a,b port=5432,5433 dbname=db target_session_attrs=any");
        row("parameters instead of authority",
            "postgresql:///db?user=u&password=p&port=5444&connect_timeout=5",
            "dbname=db user=u password=p port=5444 connect_timeout=5",
            "postgresql:///db?user=u&password=***&port=5444&connect_timeout=5");
        row("JDBC ssl", "postgresql://h/db?ssl=true", "host=h dbname=db sslmode=require");
        row("bad port", "postgresql://h:54x/db", "!port „54x”");
        row("port out of range", "postgresql://h/db?port=70000", "!port „70000”");
        row("bad escape", "postgresql://h/d%zzb", "!błędny znak %");
        row("NUL escape", "postgresql://h/d%00b", "!błędny znak %");
        row("query without value", "postgresql://h/db?sslmode", "!„sslmode”");
        row("IPv6 unclosed", "postgresql://[::1/db", "!„]”");
    }
    void pgUriForms() {
        QFETCH(QString, uri);
        QFETCH(QString, parameters);
        QFETCH(QString, shown);
        try {
            const PgTarget t = parsePgTarget(uri);
            QStringList got;
            for (const auto& [k, v] : t.parameters)
                got << k + u'=' + v;
            QCOMPARE(got.join(u' '), parameters);
            QCOMPARE(t.display, shown);
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(parameters.startsWith(u'!'), qPrintable(message));
            QVERIFY2(message.startsWith(u"Niepoprawny adres bazy PostgreSQL"_s) &&
                         message.contains(parameters.mid(1)),
                     qPrintable(message));
        }
    }

    // Random URIs from the pieces the forms are made of: each is taken apart or refused with
    // the Polish message, and a password never shows in what messages print.
    void randomPgUrisNeverLeakThePassword() {
        const QStringList pieces =
            QStringLiteral("postgresql:// postgres:// u ser : s3cret @ host [::1] %2F %zz / db ? & "
                           "= port 5432 x sslmode password , %40 ] [")
                .split(u' ');
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int i = 0; i < 5000; ++i) {
            QString uri = pieces[random.bounded(2)];
            for (int n = random.bounded(12); n > 0; --n)
                uri += pieces[random.bounded(int(pieces.size()))];
            try {
                // What messages show reads back as the same target with the password hidden.
                const PgTarget t = parsePgTarget(uri);
                const PgTarget shown = parsePgTarget(t.display);
                auto rest = [](PgTarget p) {
                    p.parameters.removeIf([](const auto& kv) { return kv.first == "password"; });
                    return p.parameters;
                };
                QVERIFY2(rest(t) == rest(shown) &&
                             (t.value("password").isEmpty() || shown.value("password") == "***"),
                         qPrintable(u"seed %1: %2 shows %3"_s.arg(seed).arg(uri, t.display)));
            } catch (const std::runtime_error& e) {
                QVERIFY2(
                    QString::fromUtf8(e.what()).startsWith(u"Niepoprawny adres bazy PostgreSQL"_s),
                    qPrintable(u"seed %1: %2"_s.arg(seed).arg(uri)));
            }
        }
    }

    // The forms against the running server: what the URI leaves out comes from the PG*
    // variables and the password file, as psql takes it.
    void pgConnectionFormsReachTheServer_data() {
        // %P: the port, %U: the user, %W: the password, %S: the socket folder, %E: the socket
        // folder percent-encoded
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QString>("error"); // empty: imported
        const auto row = [](const char* name, const char* uri, const QStringList& env,
                            const char* error = "") { QTest::newRow(name) << uri << env << error; };
        row("socket folder as parameter", "postgresql:///formy?host=%S&port=%P&user=%U", {});
        row("socket folder encoded as host", "postgresql://%U@%E:%P/formy", {});
        row("nothing but PGDATABASE", "postgresql://",
            {"PGHOST=%S", "PGPORT=%P", "PGUSER=%U", "PGDATABASE=formy"});
        row("TCP, password in the URI", "postgresql://%U:%W@127.0.0.1:%P/formy?sslmode=disable",
            {});
        row("TCP, password file", "postgresql://%U@127.0.0.1:%P/formy", {"PGPASSFILE=%S/pgpass"});
        row("TCP, wrong password", "postgresql://%U:zle@127.0.0.1:%P/formy", {},
            "Nie można otworzyć bazy danych");
        row("sslmode require on a server without TLS",
            "postgresql://%U:%W@127.0.0.1:%P/formy?sslmode=require", {},
            "postgresql://%U:***@127.0.0.1:");
    }
    void pgConnectionFormsReachTheServer() {
        QFETCH(QString, uri);
        QFETCH(QStringList, env);
        QFETCH(QString, error);
        startCluster();
        if (!QFile::exists(cluster_.socketFolder() + u"/pgpass"_s)) {
            QVERIFY(TestSupport::writeAll(
                cluster_.socketFolder() + u"/pgpass"_s,
                u"127.0.0.1:%1:*:%2:%3\n"_s.arg(pg("PGPORT"), pg("PGUSER"), pg("PGPASSWORD"))
                    .toUtf8()));
            QFile::setPermissions(cluster_.socketFolder() + u"/pgpass"_s,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QVERIFY(peekPg(u"postgres"_s)->exec("CREATE DATABASE formy"));
        }
        const auto fill = [&](QString text) {
            return text.replace(u"%P"_s, pg("PGPORT"))
                .replace(u"%U"_s, pg("PGUSER"))
                .replace(u"%W"_s, QString::fromLatin1(QUrl::toPercentEncoding(pg("PGPASSWORD"))))
                .replace(u"%E"_s,
                         QString::fromLatin1(QUrl::toPercentEncoding(cluster_.socketFolder())))
                .replace(u"%S"_s, cluster_.socketFolder());
        };
        QStringList filled;
        for (const QString& e : env)
            filled << fill(e);
        const QString noFinance = QStringLiteral(TOPAZ_TEST_DATA "/applications/no-finance.xml");
        const Run r = topaz({u"--db"_s, fill(uri), u"--replace"_s, noFinance}, filled);
        if (error.isEmpty()) {
            QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
            QCOMPARE(peekPg(u"formy"_s)->count("PLO_WNIOSKI"), 1);
        } else {
            QCOMPARE(r.exitCode, 2);
            QVERIFY2(r.err.contains(fill(error)), qPrintable(r.err));
            QVERIFY2(!r.err.contains(pg("PGPASSWORD")), qPrintable(r.err));
        }
    }
};

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
