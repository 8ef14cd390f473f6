#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

// What the board answers to a request, decided before any handler runs: the board only reads,
// so a method other than GET is refused whatever the path, and a path it does not
// serve is unknown. Outside the loopback the board asks for its token on every request.
namespace painel {

enum class Caminho { Pagina, Eventos, Desconhecido };

enum class Resposta {
    Servir,         // 200 and the resource
    MetodoRecusado, // 405: the board writes nothing
    NaoEncontrado,  // 404
    TokenAusente,   // 401
};

Caminho caminhoDe(const QString &path);

// token: the board's token ("" when none is needed, i.e. listening on the loopback only);
// oferecido: the token the request carried (query "token" or "Authorization: Bearer").
Resposta decidir(const QByteArray &metodo, const QString &path, const QByteArray &token, const QByteArray &oferecido);

// The token a request carries: the query's "token", else an "Authorization: Bearer" header.
QByteArray tokenOferecido(const QString &query, const QByteArray &authorization);

// Comparison whose time does not tell how much of the token was right.
bool mesmoToken(const QByteArray &a, const QByteArray &b);

// Listening anywhere but on a loopback address needs a token.
bool exigeToken(const QHostAddress &endereco);

} // namespace painel
