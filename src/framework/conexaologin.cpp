#include "framework/conexaologin.h"

#include "plugin/database.h"
#include "plugin/servidores.h"

#include <QLoggingCategory>
#include <QSqlError>

Q_LOGGING_CATEGORY(lcLogin, "vordo.login")

ConexaoLogin::ConexaoLogin(const QString &nomeConexao) : m_nome(nomeConexao) {}

ConexaoLogin::~ConexaoLogin()
{
    desconectar();
    if (QSqlDatabase::contains(m_nome))
        QSqlDatabase::removeDatabase(m_nome);
}

bool ConexaoLogin::conectar(const QSqlDatabase &modelo, const QString &usuario, const QString &senha)
{
    desconectar();
    if (QSqlDatabase::contains(m_nome))
        QSqlDatabase::removeDatabase(m_nome);
    const QString nomeUsuario = usuario.trimmed().toLower();
    if (nomeUsuario.isEmpty())
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nome);
    // The module's session as it was made (server, port, database, the driver's options), for
    // this user and password.
    ParametrosConexao::daSessao(modelo).comUsuario(nomeUsuario, senha).aplicar(db);
    QString opcoes = db.connectOptions();
    if (!opcoes.contains(QLatin1String("connect_timeout")))
        opcoes += (opcoes.isEmpty() ? QString() : QStringLiteral(";")) +
                  QStringLiteral("connect_timeout=%1").arg(kTempoLimiteSegundos);
    db.setConnectOptions(opcoes);
    // The check goes to the server that takes writes, as the module's session does.
    seguirPrimario(db);
    const bool ok = db.open();
    db.setPassword(QString());
    if (!ok)
        qCInfo(lcLogin) << "login refused for" << nomeUsuario; // the server's reason may echo input
    return ok;
}

void ConexaoLogin::desconectar()
{
    if (!QSqlDatabase::contains(m_nome))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_nome, false);
    db.close();
}

bool ConexaoLogin::conectado() const
{
    return QSqlDatabase::contains(m_nome) && QSqlDatabase::database(m_nome, false).isOpen();
}
