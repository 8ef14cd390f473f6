// Quartering labels at the station and the destination markets' requirements: the read of a
// quarter's label, the check of every carcass-traced label against the order's destinations
// (when read, at the confirmation and again just before the weighing is written) and the
// slaughter record the destination label prints its lot and day from. The rules themselves
// live in traceability/.
#include "framework/mensagem.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "traceability/etiquetaquarteio.h"
#include "traceability/exigenciasdestino.h"
#include "traceability/pesagemdesossaleituraetiqueta.h"
#include "traceability/textosleitura.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace estacao;
using namespace rastreio;

namespace {

bool modoLeitor(int modo)
{
    return modo == Leitor || modo == LeitorEBalanca;
}

} // namespace

void TF_PesagemDesossaDetalhe::lerEtiquetaQuarteio()
{
    // 1-10: the label and its carcass.
    EntradaQuarteio e;
    e.leitura = CodBarra;
    e.etiquetaCampo = Edit6->text();
    e.formaEntrada = formaEntrada();
    e.imprimeEtiquetaQuarteio = ProcessoEtiqueta;
    e.codigoProduto = Edit3->text().trimmed();
    e.lote = leituraEtiqueta.loteEntrada;
    e.etiqueta = entradaEtiqueta(CodBarra);
    const ResultadoQuarteio r = validarEtiquetaQuarteio(dataBase(), e);
    CodBarra = r.codBarra;
    m_sessao.definirTipoPeca(r.tipoPeca);
    m_sessao.marcarRastreada(true);
    if (r.recusa) {
        recusarLeitura(*r.recusa);
        if (r.ocultarMensagem)
            pnlMensagem->hide();
        return;
    }
    // 6. Labels not printed: the quarter's box is read as a box label.
    if (!ProcessoEtiqueta && modoLeitor(e.formaEntrada)) {
        m_sessao.definirRegistroAbate(r.idRegistroAbate);
        m_sessao.definirBanda(r.banda);
        CodBarra = r.caixaDoQuarteio;
        if (!CodBarra.isEmpty())
            lerEtiquetaCaixa();
        return;
    }
    m_sessao.definirRegistroAbate(r.idRegistroAbate);
    m_sessao.definirBanda(r.banda);
    m_sessao.definirCarcacaPesagem(r.idCarcacaPesagem);
    m_sessao.definirEndereco(r.idEnderecoAlmoxarifado);
    minimoMesesCronologia = r.minimoMesesCronologia;
    maximoMesesCronologia = r.maximoMesesCronologia;
    leituraEtiqueta.tipoRecepcao = r.tipoRecepcao;

    // 11.
    if (!verificarExigenciasDestino(QString::number(m_sessao.caixa().banda, 'f', 0)))
        return;
    // 12.
    if (Edit3->text().trimmed().isEmpty()) {
        recusarLeitura(
            Recusa{0, textoRecusa(textos::kProduto), 0, FormaMensagem::Informacao, false, Cauda::Digitacao, true});
        Edit3->setFocus();
        return;
    }
    // 13-14. A hook rack of several pieces collects its labels first; a single piece takes the
    // carcass's classification.
    bool pronta = true;
    if (cbGancheira->isChecked() && SpinGancheira->value() > 1) {
        pronta = coletarQuarteioGancheira(r);
        if (v_erro)
            return; // refused by the collection, with its message
    } else {
        mostrarClassificacaoCarcaca(r.idEspecie, r.idTipificacao, r.idQualidade);
    }
    v_erro = false;
    // 15.
    if (pronta)
        liberarPesagemEtiquetas();
    QCoreApplication::processEvents();
}

void TF_PesagemDesossaDetalhe::mostrarClassificacaoCarcaca(const QVariant &especie, const QVariant &tipificacao,
                                                           const QVariant &qualidade)
{
    struct Seletor
    {
        QComboBox *combo;
        Dataset &dados;
        const char *chave;
        QVariant valor;
    };
    const Seletor seletores[] = {{DBLookupComboBox1, Q_Especie, "ID_ESPECIE_GADO", especie},
                                 {DBLookupComboBox2, Q_SiglaTipificacao, "ID_TIPIFICACAO_GADO", tipificacao},
                                 {DBLookupComboBox3, Q_QualidadeCarcaca, "ID_QUALIDADE_CARCACA", qualidade}};
    for (const Seletor &s : seletores) {
        if (s.dados.locate(QString::fromLatin1(s.chave), s.valor))
            s.combo->setCurrentIndex(s.dados.recNo());
        s.combo->setEnabled(false);
    }
}

void TF_PesagemDesossaDetalhe::liberarPesagemEtiquetas()
{
    if (versaoControleEstoque == 2)
        pnlMensagem->show();
    if (F_PesagemDesossaLeituraEtiqueta)
        F_PesagemDesossaLeituraEtiqueta->hide();
    const int modo = formaEntrada();
    if (!ChkPesagemManual->isChecked() && modo == LeitorEBalanca) {
        Edit3Exit();
        SpeedButton10->setEnabled(true);
        definirLegendaF1(true);
        SpeedButton10Click();
    } else if (ChkPesagemManual->isChecked() && modo == LeitorEBalanca) {
        Edit2->setFocus();
        m_sessao.definirNovaPesagem(true);
    } else if (lendo_gancheira) {
        B_Confirma->setEnabled(true);
        B_Confirma->click();
    }
}

EntradaExigencias TF_PesagemDesossaDetalhe::entradaExigencias(const QString &lado)
{
    const Dataset &ordemLista = F_PesagemDesossa->Q_PesagemDesossa;
    EntradaExigencias e;
    e.idOrdemProducao = idOrdemSelecionada();
    e.codigoEmpresa = F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    e.operacaoOrdem = ordemLista.text(QStringLiteral("OPERACAO"));
    e.formaMovimentacao = vFormaMovimentacao;
    e.dataAbateOrdem = ordemLista.field(QStringLiteral("DATA_ABATE")).toDate();
    e.habilitadoUE = habilitadoUE;
    e.lado = lado;
    e.idRegistroAbate = m_sessao.caixa().idRegistroAbate;
    e.idCarcacaPesagem = m_sessao.caixa().idCarcacaPesagem;
    e.minimoMesesCronologia = minimoMesesCronologia;
    e.maximoMesesCronologia = maximoMesesCronologia;
    return e;
}

// The slaughter record a check found is the one the destination label prints.
void TF_PesagemDesossaDetalhe::abrirRegistroAbate(double idCarcacaPesagem, double idLoteEntrada, const QString &lado)
{
    Q_RegistroAbate.close();
    // Without a carcass or a lot no record can match: nothing to ask the server.
    if (idCarcacaPesagem == 0 && idLoteEntrada == 0)
        return;
    Q_RegistroAbate.setSql(QString::fromUtf8(kSqlRegistroAbate));
    Q_RegistroAbate.setParam(QStringLiteral("ID_CARCACA_PESAGEM"),
                             idCarcacaPesagem != 0 ? QVariant(idCarcacaPesagem) : QVariant());
    Q_RegistroAbate.setParam(QStringLiteral("ID_LOTE_ENTRADA"),
                             idLoteEntrada != 0 ? QVariant(idLoteEntrada) : QVariant());
    Q_RegistroAbate.setParam(QStringLiteral("BANDA"), letraDoLado(lado));
    Q_RegistroAbate.open();
}

bool TF_PesagemDesossaDetalhe::aplicarExigencias(const ResultadoExigencias &r, const QString &lado, double idLote)
{
    m_sessao.definirCarcaca(r.idRegistroAbate, r.idCarcacaPesagem);
    v_mensagens_motivos = r.motivos;
    if (r.registro)
        abrirRegistroAbate(r.idCarcacaPesagem, idLote, lado);
    if (!r.recusa)
        return true;
    recusarLeitura(*r.recusa);
    return false;
}

bool TF_PesagemDesossaDetalhe::verificarExigenciasDestino(const QString &lado)
{
    EntradaExigencias e = entradaExigencias(lado);
    e.lote = leituraEtiqueta.loteEntrada;
    // The lot as it is now, unless the pure reader mode read it a moment ago.
    e.reabrirLote = formaEntrada() != Leitor || lendo_gancheira;
    const ResultadoExigencias r = rastreio::verificarExigenciasDestino(dataBase(), e);
    return aplicarExigencias(r, lado, e.lote ? e.lote->idLoteEntrada : 0);
}

bool TF_PesagemDesossaDetalhe::verificarExigenciasDestinoEtiqueta(const QString &numeroCaixa, double idRegistroAbate,
                                                                  const QString &lado, double idCarcacaPesagem)
{
    const ResultadoExigencias r = rastreio::verificarExigenciasDestinoEtiqueta(
        dataBase(), entradaExigencias(lado), numeroCaixa, idRegistroAbate, lado, idCarcacaPesagem);
    return aplicarExigencias(r, lado, 0);
}

bool TF_PesagemDesossaDetalhe::gravarPesagemValidada(const QVariantMap &parametros)
{
    // Inside the write's transaction: the refusal is kept and shown once the write has ended.
    const ResultadoExigencias r = rastreio::verificarExigenciasDestinoEtiqueta(
        dataBase(), entradaExigencias({}), parametros.value(QStringLiteral("etiqueta_rastreabilidade")).toString(),
        parametros.value(QStringLiteral("id_registro_abate")).toLongLong(),
        QString::number(parametros.value(QStringLiteral("banda")).toDouble(), 'f', 0),
        parametros.value(QStringLiteral("ID_CARCACA_PESAGEM")).toLongLong());
    m_recusaDestinoGravacao = r.recusa;
    if (r.aceita()) {
        m_sessao.definirCarcaca(r.idRegistroAbate, r.idCarcacaPesagem);
        v_mensagens_motivos = r.motivos;
    }
    return r.aceita();
}
