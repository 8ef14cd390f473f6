// The station's labels: where they are printed, which layouts the order uses, and the labels
// of one weighing.
#include "labels/impressaoetiquetagrf.h"
#include "labels/impressoraetiqueta.h"
#include "labels/pacotegrf.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"

#include <QDateEdit>

namespace {

// The key under which the station keeps the layouts of its order while it is open.
constexpr int kChaveLayoutsEstacao = 33;

QVariant valorOuNulo(const Dataset &d, const char *coluna)
{
    return d.isOpen() && !d.isEmpty() ? d.field(QString::fromLatin1(coluna)) : QVariant();
}

} // namespace

QString TF_PesagemDesossaDetalhe::portaImpressora() const
{
    return F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QString();
}

void TF_PesagemDesossaDetalhe::b_ImpressoraClick()
{
    F_PesagemQuarteioImpressora->exec();
}

void TF_PesagemDesossaDetalhe::carregarLayoutsEtiqueta()
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    Q_VerificaDestino.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemSelecionada());
    Q_VerificaDestino.reopen();
    const QVariant layoutDestino = valorOuNulo(Q_VerificaDestino, "LAYOUT");
    FpLayout = layoutDestino.toDouble();
    consultasLayout.esquecerTodas();
    prepararLayoutsDaOrdem(dataBase(), kChaveLayoutsEstacao, layoutDestino, idOrdemSelecionada(),
                           lista.Q_Linha.field(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA")));
}

void TF_PesagemDesossaDetalhe::B_CarregarGRFClick()
{
    // The destination's layout as the station last found it; an order without one adds none.
    const QVariant layoutDestino = FpLayout != 0 ? QVariant(FpLayout) : QVariant();
    abrirSelecaoGrf(this, layoutDestino, idOrdemSelecionada(),
                    F_PesagemDesossa->Q_Linha.field(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA")));
}

EtiquetasPesagem TF_PesagemDesossaDetalhe::etiquetasDaPesagem(double idOrdemProducao)
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    EtiquetasPesagem etiquetas;

    Q_VerificaDestino.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    Q_VerificaDestino.reopen();
    etiquetas.imprimeDestino = Q_VerificaDestino.integer(QStringLiteral("IMPRIME_ETIQUETA")) == 1;
    etiquetas.destino.layout = valorOuNulo(Q_VerificaDestino, "LAYOUT");
    etiquetas.destino.ativo = valorOuNulo(Q_VerificaDestino, "ATIVO");
    // The slaughter lot and day come from the carcass's slaughter record, read with its label;
    // a weighing without a carcass label has neither.
    etiquetas.destino.parametros.insert(QStringLiteral("LOTE"), valorOuNulo(Q_RegistroAbate, "LOTE_ETIQUETA"));
    etiquetas.destino.parametros.insert(QStringLiteral("DIA"), valorOuNulo(Q_RegistroAbate, "DIA"));
    etiquetas.destino.parametros.insert(QStringLiteral("DATA_PRODUCAO"), lista.AdrockDateTimeEdit1->date());
    etiquetas.destino.parametros.insert(QStringLiteral("DATA_ABATE"),
                                        lista.Q_PesagemDesossa.field(QStringLiteral("DATA_ABATE")));

    etiquetas.imprimeLinha = lista.Q_Linha.num(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")) == 1;
    etiquetas.linha.layout = lista.Q_Linha.field(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    etiquetas.linha.ativo = lista.Q_Linha.field(QStringLiteral("ETIQUETA_ATIVA"));
    etiquetas.linha.descricaoLayout = lista.Q_Linha.text(QStringLiteral("DESCRICAO_ETIQUETA"));
    etiquetas.linha.parametros.insert(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    etiquetas.consultas = &consultasLayout;
    return etiquetas;
}
