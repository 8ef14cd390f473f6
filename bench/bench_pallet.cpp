// The real order list and weighing station, offscreen, against a real PostgreSQL: a pallet of
// VORDO_BENCH_CAIXAS (200) boxes read with one label in the reader mode, every box validated
// and the whole pallet recorded and dismantled in one transaction. Prints the seconds from the
// read to the end of the write and, as the server counted them, the statements and round trips
// (see bench::ContagemServidor), for VORDO_BENCH_N (3) pallets one after the other. An operator
// waits at the scale meanwhile: the goal is under 2 seconds a pallet.
//
// Connection as every benchmark (bench/comum.h). It adds its pallets to order 1's product in the
// demo database and removes what it wrote.

#include "comum.h"
#include "estacaoteclado.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "telas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTest>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

double valor(Database &db, const QString &sql)
{
    Query q(db, sql);
    return q.first() ? q.value(0).toDouble() : 0;
}

// A new pallet of `caixas` forequarter boxes in stock, valid for a week; its number.
double montarPallet(Database &db, int caixas, int rodada)
{
    Query p(db,
            "INSERT INTO vordo_pcp.pallet (data_montagem) VALUES (localtimestamp) RETURNING id_pallet::float8 AS id");
    p.first();
    const double pallet = p.num(QStringLiteral("id"));
    Query l(db, "INSERT INTO vordo_pcp.lote_entrada (sequencial_produto, numero_caixa, data_producao, peso, quantidade,"
                " tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta, data_validade,"
                " data_abate, id_parametro_lote, id_pallet)"
                " SELECT 1, to_char(80000000 + :rodada * 1000 + g, 'FM00000000'), current_date - 1,"
                " 18 + (g % 13) * 0.5, 1, 1, 10, 1, 'P', localtimestamp, current_date + 7, current_date - 1, 1, :pallet"
                " FROM generate_series(1, :caixas) g");
    l.bind(QStringLiteral("rodada"), rodada);
    l.bind(QStringLiteral("pallet"), pallet);
    l.bind(QStringLiteral("caixas"), caixas);
    l.exec();
    return pallet;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int n = bench::ambiente("VORDO_BENCH_N", QStringLiteral("3")).toInt();
    const int caixas = bench::ambiente("VORDO_BENCH_CAIXAS", QStringLiteral("200")).toInt();
    qputenv("ClientName", "DESOSSA01");
    bench::portasQuietas();
    Database db(QStringLiteral("bench"));
    bench::definirConexao(db);
    setDataBase(&db);
    try {
        db.open();
        bench::prepararDemo(db);
        execSql(QStringLiteral("UPDATE vordo_pcp.ordem_producao SET quantidade = 1000000 WHERE id_ordem_producao = 1"),
                {}, db);
        auto lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()) ||
            !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1))
            throw DbError(QStringLiteral("order 1 is not in the list"));
        auto estacao = std::make_unique<EstacaoLeitorTeclado>(lista.get());
        estacao->show();
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            throw DbError(QStringLiteral("station not shown"));
        estacao->cxRadioGroup1->item(estacao::Leitor)->click();
        bench::vigiarCaixas("bench_pallet");

        std::printf("pallets of %d boxes, read in the reader mode, validated and recorded in one transaction\n",
                    caixas);
        std::vector<double> segundos;
        for (int i = 0; i < n; ++i) {
            const double pallet = montarPallet(db, caixas, i);
            bench::ContagemServidor servidor(db);
            servidor.marcar();
            QElapsedTimer relogio;
            relogio.start();
            estacao->DataPacketLeitorPacket(QStringLiteral("P%1").arg(qint64(pallet)));
            const double s = relogio.nsecsElapsed() / 1e9;
            const double comandos = servidor.comandosDesde();
            const double idas = servidor.idasDesde();
            const double gravadas = valor(db, QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa p JOIN"
                                                             " vordo_pcp.lote_entrada l USING (id_lote_entrada)"
                                                             " WHERE l.numero_caixa LIKE '8%'"));
            segundos.push_back(s);
            std::printf("pallet %d: %.3f s, %.0f statements, %.0f round trips (-1: not available), %.0f boxes "
                        "weighed so far\n",
                        i + 1, s, comandos, idas, gravadas);
            if (gravadas != double(caixas) * (i + 1))
                throw DbError(QStringLiteral("the pallet was not recorded whole"));
        }
        const bench::Percentis p = bench::percentis(segundos);
        std::printf("median: %.3f s a pallet of %d boxes (goal: under 2 s)\n", p.mediana, caixas);

        estacao.reset();
        lista.reset();
        execSql(QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE etiqueta_rastreabilidade LIKE '8%'"), {},
                db);
        execSql(QStringLiteral("DELETE FROM vordo_pcp.lote_entrada WHERE numero_caixa LIKE '8%'"), {}, db);
        setDataBase(nullptr);
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_pallet: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
