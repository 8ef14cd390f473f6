// A small ERP host: opens the database connection from its settings, leaves the session rows
// the module reads, loads the module and calls its three entry points.
#include "operador.h"
#include "plugin/versaoesquema.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using DBSyncFn = void (*)(void *, void *, void *);
using OpenFn = void (*)(void *, uint8_t);
using ExitFn = void (*)();

// Tables without which the module cannot open its first screen.
const char *const kTabelasNecessarias[] = {
    "vordo.vordo_session",      "vordo.config_vordo",          "vordo_fis.empresa",
    "vordo_pcp.linha_producao", "vordo_pcp.parametros",        "vordo_pcp.tabela_pcp",
    "vordo_pcp.ordem_producao", "vordo_pcp.parametro_balanca", "vordo_pec.pesagem_desossa",
};

// Returns the code it is given, so main can report and end in one statement. The codes are 2 for
// the server setting or the connection, 3 for the database's contents, 4 for the module library
// and 5 for an exception while the module runs.
int fail(const QString &line, int code)
{
    QTextStream(stderr) << "desossa_host: " << line << Qt::endl;
    return code;
}

// The command line wins over the environment, and that over the fallback. An option given with an
// empty value still wins, but an empty variable counts as unset: with VORDO_LANGUAGE="" and no
// --language the result is "1".
QString setting(const QCommandLineParser &args, const QString &option, const char *env, const QString &fallback)
{
    if (args.isSet(option))
        return args.value(option);
    const QString value = qEnvironmentVariable(env);
    return value.isEmpty() ? fallback : value;
}

// "host[:port]/database", or several servers "hostA:portA,hostB:portB/database" of a replicated
// database: the session goes to the one that takes writes, and a dead server is noticed within
// seconds (the module reopens this connection with these settings after a loss).
bool applyServer(QSqlDatabase &db, const QString &server)
{
    const qsizetype slash = server.indexOf(u'/');
    if (slash < 0)
        return false;
    QStringList hosts, ports;
    // Both lists grow together, so ports[i] belongs to hosts[i]; a server without a port adds an
    // empty string to keep them aligned. "a:5432,b/vordo" gives hosts "a", "b" and ports "5432",
    // "".
    for (const QString &hostPort : server.left(slash).split(u',')) {
        const qsizetype colon = hostPort.lastIndexOf(u':');
        hosts << (colon > 0 ? hostPort.left(colon) : hostPort);
        ports << (colon > 0 ? hostPort.mid(colon + 1) : QString());
    }
    db.setHostName(hosts.join(u','));
    db.setDatabaseName(server.mid(slash + 1));
    // A silent connection is probed after 5 idle seconds, then every second, and given up after 3
    // unanswered probes, about 8 seconds in all. Sent data that stays unacknowledged ends it after
    // 10000 ms. The connect timeout counts for each host separately, so two dead servers can take
    // 10 seconds.
    QString options = QStringLiteral("connect_timeout=5;target_session_attrs=read-write;keepalives=1;"
                                     "keepalives_idle=5;keepalives_interval=1;keepalives_count=3;"
                                     "tcp_user_timeout=10000");
    // setPort holds a single number, so the ports of several servers travel as a connection option
    // instead: "a:5432,b:5433/vordo" adds ";port=5432,5433". When no server names a port nothing
    // is set and the client library's default applies; an empty entry in the list means the
    // default for that host.
    if (hosts.size() == 1 && !ports.front().isEmpty())
        db.setPort(ports.front().toInt());
    else if (hosts.size() > 1 && !ports.join(QString()).isEmpty())
        options += QStringLiteral(";port=") + ports.join(u',');
    db.setConnectOptions(options);
    return true;
}

// Returns the first table not found, or an empty string when all are there. to_regclass gives NULL
// for an unknown name instead of raising an error; a query that fails for another reason also
// reports its table as missing.
QString missingTable(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
    for (const char *table : kTabelasNecessarias) {
        q.addBindValue(QString::fromLatin1(table));
        if (!q.exec() || !q.next() || !q.value(0).toBool())
            return QString::fromLatin1(table);
    }
    return {};
}

// Stops at the first row that fails and sets error only then. No transaction is opened here, so
// the rows inserted before the failure are not taken back by this function.
bool writeSessionRows(QSqlDatabase &db, const QList<QPair<QString, QString>> &rows, QString &error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO vordo.vordo_session (name, n_value, c_value) VALUES (?, ?, ?)"));
    int order = 0;
    for (const auto &[key, value] : rows) {
        // The first pair main passes becomes name "*BDE*SERVER NAME" with n_value 1, the fourth
        // "*BDE*DEFAULT COMPANY" with 4. The values must be bound in the order of the statement's
        // placeholders.
        q.addBindValue(QStringLiteral("*BDE*") + key);
        q.addBindValue(++order);
        q.addBindValue(value);
        if (!q.exec()) {
            error = q.lastError().text();
            return false;
        }
    }
    return true;
}

// The operator mode needs its own application class, made before the options are parsed, and
// the version is told without a display.
bool pede(int argc, char **argv, const char *opcao)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], opcao) == 0)
            return true;
    }
    return false;
}

// The installed host loads the installed module; a host of a build tree, the build's.
QString moduloPadrao()
{
    // applicationDirPath needs the application object, so this may be called only after main has
    // made it.
    if (QCoreApplication::applicationDirPath() == QStringLiteral(VORDO_BINDIR))
        return QStringLiteral(VORDO_PLUGIN_INSTALADO);
    return QStringLiteral(VORDO_PLUGIN_DEFAULT);
}

// --check: a database whose schema is older than the module needs ends the check.
QString esquemaAntigo(const QSqlDatabase &db)
{
    // An empty result lets the check go on. A version that cannot be read is a failure too, not
    // taken as current.
    const std::optional<int> versao = versaoesquema::versaoDoBanco(db);
    if (!versao)
        return QStringLiteral("cannot read the schema version of database %1: %2")
            .arg(db.databaseName(), db.lastError().databaseText().simplified());
    // A newer database passes as well: if the module needed version 7, then 7 and 8 would pass and
    // 6 would give the message below.
    if (*versao >= VORDO_VERSAO_ESQUEMA)
        return {};
    // One arg call with all the texts fills the placeholders in a single pass, so a "%1" inside a
    // database name is not replaced again. That form takes only strings, hence QString::number.
    return QStringLiteral("database %1 is at schema version %2, and this module (%3) needs version %4: upgrade it "
                          "with %5")
        .arg(db.databaseName(), QString::number(*versao), QStringLiteral(VORDO_VERSAO),
             QString::number(VORDO_VERSAO_ESQUEMA), versaoesquema::comandoAtualizacao(db.databaseName()));
}

} // namespace

int main(int argc, char **argv)
{
    if (pede(argc, argv, "--version")) {
        std::printf("desossa_host %s (database schema %d)\n", VORDO_VERSAO, VORDO_VERSAO_ESQUEMA);
        return 0;
    }
    // This flag also guards the cast to AplicacaoOperador further down, so the class made here and
    // that test must stay in step.
    const bool modoOperador = pede(argc, argv, "--operator");
    std::unique_ptr<QApplication> aplicacao(modoOperador ? new AplicacaoOperador(argc, argv)
                                                         : new QApplication(argc, argv));
    QApplication &app = *aplicacao;
    QApplication::setApplicationName(QStringLiteral("VORDO"));
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Host of the deboning production-entry module"));
    args.addHelpOption();
    // "version" and "operator" are acted on through pede, but must be declared here too: process
    // ends the program on an option it does not know, and the help lists only declared ones.
    args.addOptions({
        {QStringLiteral("server"), QStringLiteral("host:port/database (VORDO_DB_SERVER)"), QStringLiteral("server")},
        {QStringLiteral("user"), QStringLiteral("database user (VORDO_DB_USER)"), QStringLiteral("user")},
        {QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English (VORDO_LANGUAGE)"),
         QStringLiteral("n")},
        {QStringLiteral("company"), QStringLiteral("default company (VORDO_COMPANY)"), QStringLiteral("n")},
        {QStringLiteral("plugin"), QStringLiteral("path of the module library (VORDO_PLUGIN)"), QStringLiteral("path")},
        {QStringLiteral("non-modal"), QStringLiteral("open the screen without waiting for it")},
        {QStringLiteral("check"), QStringLiteral("connect, check the schema version, load and synchronise the module, "
                                                 "then exit")},
        {QStringLiteral("version"), QStringLiteral("the product's version and the database schema version it needs")},
        {QStringLiteral("operator"), QStringLiteral("take key strokes on standard input and report the screens and "
                                                    "the committed weighings on standard output")},
    });
    args.process(app);

    const QString server =
        setting(args, QStringLiteral("server"), "VORDO_DB_SERVER", QStringLiteral("127.0.0.1:5432/vordo"));
    const QString user = setting(args, QStringLiteral("user"), "VORDO_DB_USER", QStringLiteral("operador"));
    // The password comes only from the environment, never from the command line.
    const QString password = qEnvironmentVariable("VORDO_DB_PASSWORD");
    const QString language = setting(args, QStringLiteral("language"), "VORDO_LANGUAGE", QStringLiteral("1"));
    const QString company = setting(args, QStringLiteral("company"), "VORDO_COMPANY", QStringLiteral("1"));
    const QString plugin = setting(args, QStringLiteral("plugin"), "VORDO_PLUGIN", moduloPadrao());

    // The connection has a name and is not Qt's default one, so each query in this file must be
    // given db explicitly.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("host"));
    if (!applyServer(db, server))
        return fail(QStringLiteral("server must be written host[:port]/database, not \"%1\"").arg(server), 2);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open())
        return fail(QStringLiteral("cannot connect to %1 as %2: %3")
                        .arg(server, user, db.lastError().databaseText().simplified()),
                    2);
    // Comes before the session rows are written, because the table that receives them is itself on
    // the list.
    if (const QString table = missingTable(db); !table.isEmpty())
        return fail(QStringLiteral("database %1 lacks table %2: load db/ first").arg(server, table), 3);
    if (args.isSet(QStringLiteral("check"))) {
        if (const QString antigo = esquemaAntigo(db); !antigo.isEmpty())
            return fail(antigo, 3);
    }

    QString error;
    // Must be done before DBSync, since the module reads these rows. The password is not among
    // them.
    if (!writeSessionRows(db,
                          {{QStringLiteral("SERVER NAME"), server},
                           {QStringLiteral("USER NAME"), user},
                           {QStringLiteral("LANGUAGE"), language},
                           {QStringLiteral("DEFAULT COMPANY"), company}},
                          error))
        return fail(QStringLiteral("cannot write the session rows: %1").arg(error), 3);

    // RTLD_NOW resolves every symbol at once, so a module with an unresolved function fails here
    // with code 4 and not in the middle of a screen. dlerror must be read before another dl call
    // replaces its text.
    void *library = dlopen(plugin.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return fail(QStringLiteral("cannot load %1: %2").arg(plugin, QString::fromLocal8Bit(dlerror())), 4);
    // dlsym finds a name but cannot check its signature: the function types at the top must match
    // what the module exports.
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto open = reinterpret_cast<OpenFn>(dlsym(library, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<ExitFn>(dlsym(library, "LibExit"));
    // All three are checked before the first is called, so once DBSync has run LibExit is sure to
    // be available.
    if (!dbSync || !open || !libExit)
        return fail(QStringLiteral("%1 does not export DBSync, Ex_F_PesagemDesossa and LibExit").arg(plugin), 4);

    if (modoOperador)
        new OperadorRemoto(static_cast<AplicacaoOperador &>(app));

    int rc = 0;
    try {
        // The module gets the address of main's own db, which stays alive until after LibExit.
        dbSync(nullptr, &db, nullptr);
        // --check opens no screen, and wins when --non-modal is given as well.
        if (args.isSet(QStringLiteral("check"))) {
            QTextStream(stdout) << "ok: module loaded and synchronised with " << server << Qt::endl;
        } else if (args.isSet(QStringLiteral("non-modal"))) {
            // With 0 the call returns while the screen is still open, so the host has to run the
            // event loop itself; with 1 it waits for the screen and no exec is needed.
            open(nullptr, 0);
            rc = app.exec();
        } else {
            open(nullptr, 1);
        }
    } catch (const std::exception &e) {
        rc = fail(QString::fromUtf8(e.what()), 5);
    }
    // Reached after a normal end and after a caught exception alike, so the module can close down
    // in both cases; rc keeps the 5 of a failure.
    libExit();
    // The library stays mapped until the process ends: Qt may still hold its meta-objects.
    return rc;
}
