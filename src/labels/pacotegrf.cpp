/*
 * Collects the label layouts an order uses and sends one stored graphics file to a printer port.
 * For the layouts, one function queries those of the weighed materials and the other puts them,
 * with the destination's and the line's, under one IN-clause key. Sending runs in a fixed order:
 * open the port's channel, read the file's content from the database, write, close, and only then
 * insert the log row. Failures on that path come back in the returned EnvioGrf.
 */
#include "labels/pacotegrf.h"

#include "labels/portaimpressao.h"
#include "plugin/utilities.h"

// The second EXISTS does not depend on the material: an order that joins to no PCP table or
// production line makes the whole list empty, whatever was weighed in it.
QList<double> layoutsDosMateriaisDaOrdem(Database &db, double idOrdemProducao)
{
    // Driven by the few products whose material has a layout, each asking whether a lot of it was
    // weighed in the order (through the lots' product and the weighings' lot indexes): the cost
    // does not grow with the order's weighings, as reading every weighing's lot would.
    Query q(db, QStringLiteral(
                    "SELECT DISTINCT M.ID_LAYOUT_EXP\n"
                    "  FROM VORDO_MAT.MATERIAL M\n"
                    "  JOIN VORDO_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                    " WHERE M.ID_LAYOUT_EXP IS NOT NULL\n"
                    "   AND EXISTS (SELECT 1 FROM VORDO_PCP.LOTE_ENTRADA L\n"
                    "                 JOIN VORDO_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
                    "                WHERE L.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
                    "                  AND PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)\n"
                    "   AND EXISTS (SELECT 1 FROM VORDO_PCP.ORDEM_PRODUCAO OP\n"
                    "                 JOIN VORDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP\n"
                    "                 JOIN VORDO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
                    "                WHERE OP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)\n"
                    " ORDER BY M.ID_LAYOUT_EXP"));
    // The placeholder stands twice in the text and is bound once, so both EXISTS conditions test
    // the same order.
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao).exec();
    QList<double> layouts;
    while (q.next())
        layouts << q.value(0).toDouble();
    return layouts;
}

void prepararLayoutsDaOrdem(Database &db, int chave, const QVariant &layoutDestino, double idOrdemProducao,
                            const QVariant &layoutLinha)
{
    // The key is emptied before anything is added, so that layouts prepared under it for an
    // earlier order do not remain.
    limparClausulaIn(chave, db);
    if (!layoutDestino.isNull() && layoutDestino.isValid())
        incluirClausulaIn(chave, layoutDestino.toDouble(), db);
    // DISTINCT removes repeats among the materials only. With 5 as the destination's layout and 5
    // and 8 from the materials, incluirClausulaIn is called for 5, 5 and 8.
    for (double id : layoutsDosMateriaisDaOrdem(db, idOrdemProducao))
        incluirClausulaIn(chave, id, db);
    if (!layoutLinha.isNull() && layoutLinha.isValid())
        incluirClausulaIn(chave, layoutLinha.toInt(), db);
}

EnvioGrf enviarArquivoGrf(Database &db, const ArquivoGrf &arquivo, const QString &porta, const QString &estacao)
{
    EnvioGrf envio;
    // Leaves `enviado` as it is, because a failure can come after the printer already has the
    // content.
    auto falhou = [&](const QString &linha) {
        envio.linhasMemo << linha;
        envio.status = QStringLiteral("Falhou");
        envio.sucesso = false;
    };
    try {
        // Thrown inside the try so that the refusal ends in the handler below and is reported like
        // the other failures.
        if (porta == QLatin1String("GENERIC"))
            throw DbError(QStringLiteral("Operation aborted"));
        auto canal = canalParaPorta(porta, porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN"));
        // The port is opened before the content is read, so a port that cannot be opened costs no
        // query. The memo line has a fixed text here; the channel's own reason is not passed on.
        if (!canal->abrir()) {
            falhou(QStringLiteral("FALHA: Acesso Negado. Arquivo ") + arquivo.nomeArquivo);
            return envio;
        }
        Query q(db,
                QStringLiteral("SELECT ARQUIVO FROM VORDO_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"));
        q.bind(QStringLiteral("ID_ARQUIVOS_GRF"), arquivo.idArquivosGrf);
        const QString conteudo = q.first() ? q.text(QStringLiteral("ARQUIVO")) : QString();
        const bool escrito = canal->escrever(conteudo.toUtf8());
        // Closing is done even after a failed write, and both results count: a TCP channel only
        // queues the bytes in escrever() and learns in fechar() whether the printer took them.
        const bool fechado = canal->fechar();
        if (!escrito || !fechado)
            throw DbError(canal->erro());
        // Set before the log row is written: if the insert fails, the caller can still tell that
        // the printer has the file and that sending it again would repeat it.
        envio.enviado = true;
        envio.linhasMemo << QStringLiteral("SUCESSO: Arquivo ") + arquivo.nomeArquivo + QStringLiteral(" OK!");
        envio.status = QStringLiteral("Enviado com sucesso!");
        inTransaction(
            [&] {
                Query log(
                    db,
                    QStringLiteral(
                        "INSERT INTO vordo_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, "
                        "id_arquivos_grf, descricao_pacote, nome_arquivo, data_impressao, usuario_impressao, "
                        "estacao_trabalho, porta_impressao) VALUES (nextval('vordo_pcp.sq_arquivos_grf_impressao'), "
                        ":id_arquivos_grf, :descricao_pacote, :nome_arquivo, "
                        "date_trunc('second', statement_timestamp())::timestamp, TRIM(UPPER(SESSION_USER)), "
                        ":estacao_trabalho, :porta_impressao)"));
                log.bind(QStringLiteral("id_arquivos_grf"), arquivo.idArquivosGrf)
                    .bind(QStringLiteral("descricao_pacote"), arquivo.descricaoPacote)
                    .bind(QStringLiteral("nome_arquivo"), arquivo.nomeArquivo)
                    .bind(QStringLiteral("estacao_trabalho"), estacao)
                    .bind(QStringLiteral("porta_impressao"), porta)
                    .exec();
            },
            db);
        envio.sucesso = true;
    } catch (const std::exception &e) {
        // When the insert is what failed, the memo holds the SUCESSO line followed by this one,
        // and the result is `enviado` true, `sucesso` false, status "Falhou".
        falhou(QStringLiteral("FALHA: ") + QString::fromUtf8(e.what()) + QStringLiteral(". Arquivo ") +
               arquivo.nomeArquivo);
    }
    return envio;
}
