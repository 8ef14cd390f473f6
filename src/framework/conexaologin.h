#pragma once

#include <QSqlDatabase>
#include <QString>

// A second connection that exists only for the database server to judge a user name and a
// password: the module keeps no passwords and compares none. The password is handed to the
// driver for the login and dropped right after; it is never logged.
class ConexaoLogin
{
public:
    explicit ConexaoLogin(const QString &nomeConexao);
    ~ConexaoLogin();
    ConexaoLogin(const ConexaoLogin &) = delete;
    ConexaoLogin &operator=(const ConexaoLogin &) = delete;

    // Logs in on the server, port and database of `modelo` (the module's connection). The
    // user name goes in lower case: database user names are case-free, like unquoted names.
    // False when the server refuses or cannot be reached within the connect timeout.
    bool conectar(const QSqlDatabase &modelo, const QString &usuario, const QString &senha);
    void desconectar();
    bool conectado() const;

    static constexpr int kTempoLimiteSegundos = 5;

private:
    QString m_nome;
};
