// The checks that tie the raw material read or weighed to the station's order: the carcass's
// origin, the label's slaughter date (and the order chosen from its slaughter lot) and the
// reception the order's raw material came with. The rules live in traceability/.
#include "framework/mensagem.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "traceability/codigobarras.h"
#include "traceability/conferenciaordem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using namespace rastreio;

bool TF_PesagemDesossaDetalhe::verificarProcedenciaLeitura()
{
    // 1. The carcass's record, through the quarter of the lot read when there is one. Its origin
    // is the side's: a quartering label names its side, a box takes the side last read.
    const std::optional<LoteEtiqueta> &lote = leituraEtiqueta.loteEntrada;
    const bool quarteio = classificarLeitura(CodBarra) == FormatoEtiqueta::Quarteio;
    abrirRegistroAbate(m_sessao.caixa().idCarcacaPesagem, lote ? lote->idLoteEntrada : 0,
                       quarteio ? CodBarra.mid(14, 1) : QString::number(m_sessao.caixa().banda, 'f', 0));
    // 2-3.
    if (!validaProcedenciaLinha(dataBase(), F_PesagemDesossa->Q_Linha.num(QStringLiteral("ID_LINHA_PRODUCAO"))))
        return false;
    const double origem = Q_RegistroAbate.isEmpty() ? 0 : Q_RegistroAbate.num(QStringLiteral("ID_DESTINO_PROCEDENCIA"));
    const std::optional<Recusa> recusa = procedenciaPermitida(dataBase(), idOrdemSelecionada(), origem);
    if (!recusa)
        return false;
    recusarLeitura(*recusa);
    Edit6->setEnabled(true);
    return true;
}

bool TF_PesagemDesossaDetalhe::verificarLoteAbateEtiqueta(double sequencialProduto, double idRegistroAbate)
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    const Dataset &ordemLista = lista.Q_PesagemDesossa;
    EntradaLoteAbate e;
    e.sequencialProduto = sequencialProduto;
    e.idRegistroAbate = idRegistroAbate;
    e.loteAbateEtiqueta = ordemLista.num(QStringLiteral("LOTE_ABATE_ETIQUETA"));
    e.dataAbateOrdem = ordemLista.field(QStringLiteral("DATA_ABATE")).toDate();
    e.dataProducao = lista.AdrockDateTimeEdit1->date();
    e.idOrdemSelecionada = idOrdemSelecionada();
    e.idTabelaPcpSelecionada = Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP"));
    e.dataAbateMercadoDestino = Q_Parametros.integer(QStringLiteral("DATA_ABATE_MERCADO_DESTINO"));
    e.codigoEmpresa = lista.Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    e.nomeTerminal = nomeTerminal;
    e.versaoControleEstoque = versaoControleEstoque;
    e.erroUSB = erroUSB;
    const ResultadoLoteAbate r = rastreio::verificarLoteAbateEtiqueta(dataBase(), e);
    if (r.recusa) {
        recusarLeitura(*r.recusa);
        return false;
    }
    if (r.idOrdemEncontrada == 0)
        return true;
    // 3. The label's order becomes the station's, with its product.
    if (!ValidandoPallet) {
        Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), r.idOrdemEncontrada);
        cmbOrdemProducao->setCurrentIndex(Q_OrdemProducao.recNo());
        txtOrdemProducao->setText(QString::number(Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")), 'f', 0));
    }
    const bool manterProduto = lista.Q_Parametros.integer(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")) != 0 &&
                               !Edit3->text().trimmed().isEmpty();
    if (!manterProduto)
        Edit3->setText(Q_OrdemProducao.text(QStringLiteral("CODIGO_PRODUTO")));
    Edit3Exit();
    return true;
}

bool TF_PesagemDesossaDetalhe::verificarDataAbateEtiqueta()
{
    const std::optional<Recusa> recusa = rastreio::verificarDataAbateEtiqueta(
        dataBase(), F_PesagemDesossa->Q_PesagemDesossa.field(QStringLiteral("DATA_ABATE")).toDate(),
        leituraEtiqueta.loteEntrada, idOrdemSelecionada(),
        Q_Parametros.integer(QStringLiteral("DATA_ABATE_MERCADO_DESTINO")));
    if (!recusa)
        return true;
    recusarLeitura(*recusa);
    return false;
}

bool TF_PesagemDesossaDetalhe::verificarProdutoRecepcao(const QString &codigoProduto, double idOrdemProducao,
                                                        double idTabelaPcp)
{
    const Dataset &ordemLista = F_PesagemDesossa->Q_PesagemDesossa;
    const std::optional<Recusa> recusa = rastreio::verificarProdutoRecepcao(
        dataBase(), codigoProduto, idOrdemProducao, idTabelaPcp, ordemLista.num(QStringLiteral("ID_ORDEM_PRODUCAO")),
        ordemLista.num(QStringLiteral("ID_TABELA_PCP")));
    if (!recusa)
        return true;
    mostrarMensagem(recusa->texto, recusa->tamanhoFonte);
    return false;
}
