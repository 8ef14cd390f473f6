/*
 * Judges a request from its method, path and token alone, without any state of its own.
 * tokenOferecido extracts what the request carries and decidir weighs it against the board's
 * token; the order of its tests fixes which refusal is sent when several apply.
 */
#include "painel/acesso.h"

#include <QUrlQuery>

namespace painel {

Caminho caminhoDe(const QString &path)
{
    if (path == QLatin1String("/") || path == QLatin1String("/index.html"))
        return Caminho::Pagina;
    if (path == QLatin1String("/eventos"))
        return Caminho::Eventos;
    return Caminho::Desconhecido;
}

Resposta decidir(const QByteArray &metodo, const QString &path, const QByteArray &token, const QByteArray &oferecido)
{
    if (metodo != "GET")
        return Resposta::MetodoRecusado;
    // Tested before the path, so a request without the token gets 401 for served and unserved
    // paths alike.
    if (!token.isEmpty() && !mesmoToken(token, oferecido))
        return Resposta::TokenAusente;
    if (caminhoDe(path) == Caminho::Desconhecido)
        return Resposta::NaoEncontrado;
    return Resposta::Servir;
}

QByteArray tokenOferecido(const QString &query, const QByteArray &authorization)
{
    const QUrlQuery q(query);
    if (q.hasQueryItem(QStringLiteral("token")))
        return q.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toUtf8();
    const QByteArray prefixo("Bearer ");
    if (authorization.startsWith(prefixo))
        return authorization.mid(prefixo.size()).trimmed();
    return {};
}

bool mesmoToken(const QByteArray &a, const QByteArray &b)
{
    // Lengths seed the difference: 6 against 5 bytes starts at 6 ^ 5 = 3, and OR-ing bytes in
    // cannot bring it back to 0.
    unsigned diferenca = unsigned(a.size() ^ b.size());
    const qsizetype n = a.size();
    for (qsizetype i = 0; i < n; ++i)
        diferenca |= unsigned(uchar(a[i]) ^ uchar(i < b.size() ? b[i] : 0));
    return diferenca == 0 && !a.isEmpty();
}

bool exigeToken(const QHostAddress &endereco)
{
    return !endereco.isLoopback();
}

} // namespace painel
