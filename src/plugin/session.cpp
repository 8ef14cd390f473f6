/*
 * Turns the host's parameter rows into key=value lines and then deletes them: a row
 * "*BDE*LANGUAGE" holding 1 yields "LANGUAGE=1".
 */
#include "plugin/session.h"

QString lerParametrosSessao(Database &db)
{
    static const QString prefixo = QStringLiteral("*BDE*");
    QStringList linhas;
    {
        // The asterisks are plain characters; LIKE's wildcards are % and _ only.
        Query q(db, QStringLiteral("SELECT name, c_value FROM vordo.vordo_session "
                                   "WHERE name LIKE :prefixo ORDER BY n_value"));
        q.bind(QStringLiteral("prefixo"), prefixo + u'%');
        q.exec();
        while (q.next()) {
            QString chave = q.text(QStringLiteral("name"));
            chave.remove(prefixo);
            linhas << chave + u'=' + q.text(QStringLiteral("c_value"));
        }
    }
    // The reading query is out of scope by now, so its result is released before the same rows are
    // deleted.
    Query apagar(db, QStringLiteral("DELETE FROM vordo.vordo_session WHERE name LIKE :prefixo"));
    apagar.bind(QStringLiteral("prefixo"), prefixo + u'%').exec();
    return linhas.join(u'\n');
}
