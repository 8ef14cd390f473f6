// Prints one label of a label layout the way the station and the label job make it, to check a
// layout without a weighing: a record layout goes out line by line, a template layout
// (NOVO_LAYOUT = 1) as one text per row of its query.
//   vordo_etiqueta --layout 1 --param ID_PESAGEM_DESOSSA=3 [--port tcp://printer:9100]
// Without --port the label is written to standard output.
// The connection comes from VORDO_DB_SERVER (host[:port]/database), VORDO_DB_USER and
// VORDO_DB_PASSWORD, as for the host program. Parameter values are bound as text.
#include "labels/etiquetaestacao.h"
#include "labels/geraetiqueta.h"
#include "labels/portaimpressao.h"
#include "plugin/database.h"
#include "plugin/utilities.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

int falhar(const QString &texto, int codigo)
{
    QTextStream(stderr) << "vordo_etiqueta: " << texto << Qt::endl;
    return codigo;
}

QString ambiente(const char *nome, const QString &padrao)
{
    const QString valor = qEnvironmentVariable(nome);
    return valor.isEmpty() ? padrao : valor;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOptions({
        {QStringLiteral("layout"), QStringLiteral("ID_LAYOUT_EXP of the layout"), QStringLiteral("id")},
        {QStringLiteral("param"), QStringLiteral("a parameter of the layout's SQL (repeatable)"),
         QStringLiteral("NAME=VALUE")},
        {QStringLiteral("port"), QStringLiteral("printer port (default: standard output)"), QStringLiteral("port")},
    });
    opcoes.process(app);
    bool numero = false;
    const double layout = opcoes.value(QStringLiteral("layout")).toDouble(&numero);
    if (!numero)
        return falhar(QStringLiteral("--layout must be a layout number"), 2);

    QVariantMap parametros;
    for (const QString &par : opcoes.values(QStringLiteral("param"))) {
        const qsizetype igual = par.indexOf(u'=');
        if (igual <= 0)
            return falhar(QStringLiteral("--param must be NAME=VALUE, not \"%1\"").arg(par), 2);
        parametros.insert(par.left(igual).trimmed().toUpper(), par.mid(igual + 1));
    }

    Database db(QStringLiteral("etiqueta"));
    db.setParams({QStringLiteral("SERVER NAME=") + ambiente("VORDO_DB_SERVER", QStringLiteral("127.0.0.1:5432/vordo")),
                  QStringLiteral("USER NAME=") + ambiente("VORDO_DB_USER", QStringLiteral("operador")),
                  QStringLiteral("PASSWORD=") + qEnvironmentVariable("VORDO_DB_PASSWORD")});
    setDataBase(&db);
    // Standard output may be a pipe, which a port cannot truncate: the label is made in a
    // file and copied out.
    QTemporaryDir pasta;
    const bool saidaPadrao = !opcoes.isSet(QStringLiteral("port"));
    const QString porta =
        saidaPadrao ? pasta.filePath(QStringLiteral("etiqueta")) : opcoes.value(QStringLiteral("port"));
    try {
        db.open();
        const QVariant novoLayout = buscarValor(QStringLiteral("vordo_ven.layout_exp"), QStringLiteral("novo_layout"),
                                                QStringLiteral("id_layout_exp"), layout, {}, db);
        if (novoLayout.isNull())
            return falhar(QStringLiteral("layout %1 does not exist").arg(layout), 1);
        const bool modelo = novoLayout.toInt() == 1;
        if (modelo) {
            TParametrosEtiquetaList lista;
            for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
                lista.Add({it.key(), it.value(), QMetaType::QString});
            lista.imprimirEtiquetaTemplate(db, porta, layout);
        } else {
            imprimirLayoutEstacao(db, layout, parametros, porta);
        }
    } catch (const ErroImpressao &e) {
        return falhar(e.message(), 1);
    } catch (const DbError &e) {
        return falhar(e.message(), 1);
    }
    setDataBase(nullptr);
    if (saidaPadrao) {
        QFile etiqueta(porta);
        QFile saida;
        if (!etiqueta.open(QIODevice::ReadOnly) || !saida.open(stdout, QIODevice::WriteOnly))
            return falhar(QStringLiteral("cannot copy the label to standard output"), 1);
        saida.write(etiqueta.readAll());
    }
    return 0;
}
