// F5, a steady weight or the scale's answer: the current weight becomes weighing rows.
#include "devices/pesodigitado.h"
#include "devices/rotinabalanca.h"
#include "framework/baseforms.h"
#include "framework/mensagem.h"
#include "framework/mensagenspesagemdesossa.h"
#include "framework/numedit.h"
#include "labels/impressoraetiqueta.h"
#include "labels/portaimpressao.h"
#include "plugin/database.h"
#include "plugin/errordialog.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "station/selecao.h"
#include "station/totais.h"
#include "stoppages/controleparada.h"
#include "traceability/validacaoetiqueta.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <optional>
#include <utility>

using namespace estacao;

Q_LOGGING_CATEGORY(lcConfirmacao, "vordo.station.confirmation")

namespace {

// The weight-rejection notice asks the station to log and tells whether it was cancelled.
class LiberacaoDaEstacao : public PesagemLiberavel
{
public:
    explicit LiberacaoDaEstacao(TF_PesagemDesossaDetalhe &estacao) : m_estacao(estacao) {}
    void GravaLog() override { m_estacao.GravaLog(); }

private:
    TF_PesagemDesossaDetalhe &m_estacao;
};

QString textoDoErro(const std::exception &e)
{
    if (auto *db = dynamic_cast<const DbError *>(&e))
        return db->message();
    if (auto *impressao = dynamic_cast<const ErroImpressao *>(&e))
        return impressao->message();
    return QString::fromUtf8(e.what());
}

// The operator reads one translated line; the full text, with the server's context, goes to the
// log for support.
QString erroParaOperador(const std::exception &e)
{
    const QString tecnica = textoDoErro(e);
    qCWarning(lcConfirmacao).noquote() << "confirmation cancelled:" << tecnica;
    return TF_Erro::mensagemDeUmaLinha(TF_Erro::traduzirMensagem(tecnica));
}

QString formatarLimite(double valor)
{
    return totais::formatarPesoTotal(valor);
}

bool podeReceberFoco(const QWidget *campo)
{
    return campo->isVisible() && campo->isEnabled();
}

} // namespace

void TF_PesagemDesossaDetalhe::B_ConfirmaClick()
{
    // The handler lets window messages run and opens modal boxes: a second F5 or a second
    // steady weight arriving meanwhile must not start a second write.
    if (m_confirmando)
        return;
    // A scale's weight is confirmable only while its frames keep coming.
    if (pesoDaBalancaParado()) {
        TocarSom(1);
        mostrarMensagem(tr("Balança sem sinal: nada foi gravado. Verifique a balança e pese de novo."), 20);
        return;
    }
    m_confirmando = true;
    const auto liberar = qScopeGuard([this] { m_confirmando = false; });
    confirmar();
    finalizarConfirmacao();
}

void TF_PesagemDesossaDetalhe::rearmarLeitor()
{
    const int modo = formaEntrada();
    if (CheckBox2->isChecked() && (modo == Leitor || modo == LeitorEBalanca) &&
        parametroPeriferico.TipoLeitor == QLatin1String("L"))
        erroUSB = true;
}

void TF_PesagemDesossaDetalhe::marcarGancheira()
{
    if (lendo_gancheira)
        erroEtqGancheira = true;
}

void TF_PesagemDesossaDetalhe::recusar(const QString &texto, bool gancheira)
{
    TocarSom(1);
    mostrarMensagem(texto, 27);
    rearmarLeitor();
    if (gancheira)
        marcarGancheira();
    v_erro = true;
}

bool TF_PesagemDesossaDetalhe::usaPesoDigitado() const
{
    return formaEntrada() == Manual || ChkPesagemManual->isChecked();
}

int TF_PesagemDesossaDetalhe::pecasDaConfirmacao() const
{
    if (cbGancheira->isChecked())
        return SpinGancheira->value();
    if (formaEntrada() == Manual && pnlQtdManual->isVisible()) {
        const int n = int(std::trunc(nEdtQtdManual->Value()));
        return n <= 0 ? 1 : n;
    }
    return 1;
}

bool TF_PesagemDesossaDetalhe::avisoRejeicao(const QString &texto, int tamanhoFonte)
{
    LiberacaoDaEstacao liberacao(*this);
    auto *aviso = new TF_MensagensPesagemDesossa(&liberacao);
    // Closed and released however it ends, an error included.
    const auto liberarAviso = qScopeGuard([aviso] {
        aviso->close();
        delete aviso;
    });
    aviso->definirMensagem(texto, tamanhoFonte);
    aviso->B_Continuar->hide();
    TocarSom(1);
    v_erro = true;
    rearmarLeitor();
    aviso->exec();
    Cancelou = liberacao.Cancelou;
    return !Cancelou;
}

double TF_PesagemDesossaDetalhe::lerLimitesPeso(const QString &codigoProduto)
{
    PesoMedioProduto = selecao::pesoBrutoDoProduto(codigoProduto);
    PesoMinimo = Q_Parametros.num(QStringLiteral("LIMITE_PESO_MINIMO")) * PesoMedioProduto / 100;
    PesoMinimoBalanca = PesoMinimo;
    return PesoMedioProduto + Q_Parametros.num(QStringLiteral("LIMITE_PESO_MAXIMO")) * PesoMedioProduto / 100;
}

bool TF_PesagemDesossaDetalhe::avisoPesoInvalido(double unidade, double maximo, double idPesagem)
{
    fecharPesagemAberta();
    const QString texto = unidade > maximo ? tr("Peso Inválido !!! ") + formatarLimite(unidade) +
                                                 tr(" acima do peso máximo ") + formatarLimite(maximo)
                                           : tr("Peso Inválido !!! ") + formatarLimite(unidade) +
                                                 tr(" abaixo do peso mínimo ") + formatarLimite(PesoMinimo);
    Mensagem = QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: ") + QString::number(idPesagem, 'f', 0) +
               QStringLiteral(" NÚMERO: ") + QString::number(numero_carcaca, 'f', 0) + QStringLiteral(" PESO: ") +
               QString::number(unidade) + QStringLiteral(" ");
    return avisoRejeicao(texto, 16);
}

void TF_PesagemDesossaDetalhe::fecharPesagemAberta()
{
    if (m_sessao.pesagemAberta())
        SpeedButton10Click();
}

void TF_PesagemDesossaDetalhe::GravaLog()
{
    gravarLogLiberacao(Q_Principal.isEmpty() ? QVariant() : Q_Principal.field(QStringLiteral("ID_PESAGEM_DESOSSA")),
                       Usuario_conectado, Mensagem, idOrdemSelecionada());
}

void TF_PesagemDesossaDetalhe::confirmar()
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    Dataset &ordemLista = lista.Q_PesagemDesossa;
    const int modo = formaEntrada();

    // 1. A lot label stays remembered for the next boxes of the same lot.
    if (Edit6->text().startsWith(QLatin1String("RP")))
        vEtiquetaLoteInformada = Edit6->text();
    else if (Edit6->text().trimmed().isEmpty() && !vEtiquetaLoteInformada.isEmpty())
        Edit6->setText(vEtiquetaLoteInformada);

    // 2. With the stoppage panel up, the stoppage control counts this as operator activity.
    if (!pnlParar->isHidden())
        QCoreApplication::postEvent(this, new QEvent(controleparada::eventoAtividade()));

    // 3. The request protocol answers a press by asking the scale; its answer confirms again.
    if (usaProtocoloPrix()) {
        if (!confirmandoPelaBalanca) {
            if (m_sessao.pesagemAberta()) {
                m_sessao.definirNovaPesagem(true);
                m_sessao.definirPesando(false);
                solicitarPesoBalanca();
                return;
            }
            recusar(tr("É Necessário abrir a pesagem! "), true);
            return;
        }
        lblAguardandoPesagem->hide();
        QCoreApplication::processEvents();
    }

    // 4. The product must have come with the receptions of the order's raw material.
    if (!verificarProdutoRecepcao(Edit3->text().trimmed(), Q_OrdemProducao.num(QStringLiteral("ID_ORDEM_PRODUCAO")),
                                  Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")))) {
        vUltimoCodigoBarraConfirmado = CodBarra;
        return;
    }

    // 5.
    PermiteGravar = true;
    // An empty product has no family to check: step 11 asks the operator for the product.
    if (!Edit3->text().trimmed().isEmpty() && !validaFamiliaProduto(Edit3->text())) {
        rearmarLeitor();
        v_erro = true;
        return;
    }

    // 6.
    if (!ordemLista.isNull(QStringLiteral("ID_TABELA_PCP"))) {
        if (tabelaConcluida(ordemLista.field(QStringLiteral("ID_TABELA_PCP")))) {
            recusar(tr("Operação não Permitida! Ordem de Produção já conclúida! "), true);
            return;
        }
    }

    // 7.
    if ((podeReceberFoco(Edit6) || !leitor_usb) && Edit6->text().trimmed().isEmpty() && Panel_Etiqueta->isVisible()) {
        recusar(tr("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "), true);
        return;
    }

    // 8. A tendal pallet load is written by the pallet writer, with the weight to record.
    if (vLendoPalletTendal) {
        if (lerPesoDaConfirmacao())
            gravaPesagemPalletTendal(Edit6->text(), m_sessao.pesoGravar());
        return;
    }

    // 9.
    if (!m_sessao.caixa().rastreada && !LeuProdutoCompostoBalanca && !vLendoPalletAgrupadoPorLote &&
        modo == LeitorEBalanca && Q_Parametros.num(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA")) == 0) {
        recusar(tr("É necessário informar o codigo de barras de rastreabilidade para a forma entrada "
                   "Leitor/Balança!"),
                false);
        return;
    }

    // 10.
    if (LeuProdutoCompostoBalanca && modo != LeitorEBalanca) {
        recusar(tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com "
                   "produto composto!"),
                true);
        return;
    }

    // 11.
    if (Edit3->text().trimmed().isEmpty()) {
        recusar(tr("É necessário informar o produto!"), false);
        return;
    }

    // 12.
    if (!B_Confirma->isEnabled()) {
        vUltimoCodigoBarraConfirmado = CodBarra;
        return;
    }

    // 13.
    if (modo < Balanca || modo > LeitorEBalanca) {
        TocarSom(1);
        mostrarMensagem(tr("Informe a \"Forma de Entrada\" para continuar !"), 20);
        v_erro = true;
        return;
    }

    // 14, 15. In the reader modes the label's carcass must suit the order's destinations, and
    // the box its slaughter date.
    if (modo == Leitor || modo == LeitorEBalanca) {
        if (!verificarExigenciasDestino(QString::number(m_sessao.caixa().banda, 'f', 0)) ||
            !verificarDataAbateEtiqueta()) {
            v_erro = true;
            return;
        }
    }

    // 16.
    Mensagem.clear();
    if (!lerPesoDaConfirmacao())
        return;
    // The reader modes write the label with the weighing: one longer than its column is told
    // here rather than as the database's refusal in the middle of the write.
    if ((modo == Leitor || modo == LeitorEBalanca) && Edit6->text().size() > kTamanhoEtiquetaRastreabilidade) {
        recusar(
            tr("Etiqueta com mais de %1 caracteres! Leia a etiqueta novamente.").arg(kTamanhoEtiquetaRastreabilidade),
            true);
        return;
    }
    const int pecas = pecasDaConfirmacao();
    // A rack whose labels are collected is recorded only with one label per piece.
    if (gancheiraIncompleta(pecas))
        return;

    // 17.
    const bool industrializada = ordemLista.text(QStringLiteral("ORIGEM")) == QLatin1String("I");
    const bool esgotada = industrializada ? Q_Total.num(QStringLiteral("RESTANTES")) <= 0
                                          : Q_Total.num(QStringLiteral("QTDE_RESTANTE_PRODUTO")) < pecas;
    if (esgotada && (exigeMateriaPrimaOP == 1 || versaoControleEstoque == 2)) {
        mostrarMensagem(tr("Operação não Permitida! Quantidade de peças esgotada! "), 27);
        if (lendo_gancheira) {
            marcarGancheira();
            Edit6->setEnabled(true);
            Edit6->clear();
            Edit6->setFocus();
            CodBarra.clear();
        }
        m_sessao.definirPesando(false);
        erroUSB = true;
        v_erro = true;
        return;
    }

    // 18.
    const double unidade = pesoUnitario(m_sessao.pesoGravar(), pecas);

    // 19. A load grouped by lot is written by the pallet writer. The whole weight is one
    // weighing of the load, whatever the hook-rack counter says: the load ends with its write,
    // so pieces written one by one would lose all but the first.
    if (vLendoPalletAgrupadoPorLote) {
        gravaPesagemPalletAgrupadoPorLote(Edit6->text(), m_sessao.pesoGravar());
        if (CheckBox2->isChecked() && modo == LeitorEBalanca && parametroPeriferico.TipoLeitor == QLatin1String("L"))
            leitor_usb = true;
        return;
    }

    // 20.
    bool gravavel = true;
    if (lista.parametro_balanca && arquivo_balanca.isEmpty())
        m_sessao.aquisicao().estado().esquecerPesos();

    // 21.
    if (utiliza_rendimento == 1 && ordemLista.text(QStringLiteral("ORIGEM")) != QLatin1String("T")) {
        auto recusarLote = [&](const QString &texto, int fonte) {
            fecharPesagemAberta();
            Edit4->setFocus();
            Mensagem = QStringLiteral(" ID_PESAGEM: 0 NÚMERO: ") + QString::number(numero_carcaca, 'f', 0) +
                       QStringLiteral(" PESO: ") + QString::number(unidade) + QStringLiteral(" ");
            marcarGancheira();
            avisoRejeicao(texto, fonte);
            gravavel = false;
            v_erro = true;
        };
        if (Edit4->text().trimmed().isEmpty()) {
            recusarLote(tr("É necessário informar o Lote!!!"), 20);
            return;
        }
        const PermissaoLote permissao{lista.Q_Linha.field(QStringLiteral("CODIGO_EMPRESA")),
                                      Q_Especie.field(QStringLiteral("ID_ESPECIE_GADO")), id_parametro_lote,
                                      Usuario_conectado, ordemLista.field(QStringLiteral("ID_FAMILIA"))};
        if (!lotePermitido(dataBase(), permissao)) {
            recusarLote(tr("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro "
                           "de Lote!!!"),
                        12);
            return;
        }
        // 3. Outside the pure reader mode the read label's stock lot is read again: what the
        // weighing takes from it is what it holds now.
        if (modo != Leitor && leituraEtiqueta.loteEntrada)
            leituraEtiqueta.loteEntrada =
                rastreio::lerLoteEntrada(dataBase(), leituraEtiqueta.loteEntrada->numeroCaixa,
                                         lista.Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA")));
    }

    // 22.
    const double maximo = lerLimitesPeso(Edit3->text());

    // 23.
    const double id = proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa"));

    // 24.
    if (modo == Manual || modo == Leitor || (cbGancheira->isChecked() && pecas != 1)) {
        PermiteGravar = true;
    } else if (unidade < PesoMinimo || unidade > maximo) {
        PermiteGravar = avisoPesoInvalido(unidade, maximo, id);
    } else {
        PermiteGravar = true;
    }

    // 25 to 27. The same weight is never written twice; a refused or empty weight is not written.
    // A typed weight already written is not new until the weight field is typed again.
    const bool digitado = usaPesoDigitado();
    const bool pesoNovo = digitado ? !m_pesoDigitado.jaGravado(Edit2->text()) : m_sessao.novaPesagem();
    if (!pesoNovo || !PermiteGravar || !gravavel || unidade <= 0) {
        AtualizaNumeroCarcaca();
        // A typed weight that was not written sounds no OK: the operator would count a box.
        prepararProximaPesagem(!digitado);
        if (digitado && !pesoNovo) {
            TocarSom(1);
            mostrarMensagem(tr("Este peso já foi gravado: nada foi gravado de novo. Digite o peso da próxima caixa."),
                            20);
        }
        return;
    }

    const QString textoDigitado = Edit2->text();
    if (gravarConfirmacao(pecas, id) && digitado)
        m_pesoDigitado.gravado(textoDigitado);
}

// In modes 1 and 2, or with manual weighing ticked, the weight to record is the one typed.
// False, with the operator told, when it is not a weight.
bool TF_PesagemDesossaDetalhe::lerPesoDaConfirmacao()
{
    const int modo = formaEntrada();
    if (!(modo == Manual || modo == Leitor || ChkPesagemManual->isChecked()))
        return true;
    // A typed weight is a plain number the scale could have weighed; "nan", "1e5" and the like
    // are told and write nothing.
    const double capacidade = capacidadeBalanca(parametroPeriferico, parametrosLeituraFixa());
    const PesoDigitado digitado = lerPesoDigitado(Edit2->text(), capacidade);
    if (!digitado.aceito()) {
        recusar(tr("Peso digitado inválido! Digite um número maior que zero, com ponto decimal, de até %1 kg.")
                    .arg(totais::formatarPesoPesagem(capacidade)),
                false);
        return false;
    }
    m_sessao.definirPesoGravar(digitado.peso);
    return true;
}

bool TF_PesagemDesossaDetalhe::gravarConfirmacao(int pecas, double idPesagem)
{
    bool gravou = false;
    const bool caminhada = lendo_gancheira || lendo_pallet;
    std::optional<Transaction> transacao;
    std::optional<ImpressaoPesagem> impressao;
    ResultadoGravacao resultado;
    // The labels sent for this weighing (its last piece's), for removal should it be undone.
    const auto listarSaidas = [&](EtiquetasARetirar &lista) {
        lista.registrar(resultado.pesagens.isEmpty() ? idPesagem : resultado.pesagens.last(),
                        resultado.numeros.isEmpty() ? numero_carcaca : resultado.numeros.last(), impressao->saidas());
    };
    try {
        // The printer is reached before the transaction opens: a dead one is known within its
        // connection limit, and no lot stays locked while the station waits for it.
        impressao.emplace(this, etiquetasDaPesagem(idOrdemSelecionada()), portaImpressora());
        // A hook-rack or pallet walk owns its transaction.
        if (!caminhada && !dataBase().inTransaction())
            transacao.emplace(dataBase());
        // Cleared before window messages run, so that a packet arriving now cannot write the
        // same weight again.
        m_sessao.definirNovaPesagem(false);
        B_Confirma->setEnabled(ChkPesagemManual->isChecked() || usaProtocoloPrix());
        QCoreApplication::processEvents();

        // The label read for this weighing is checked again with its lot locked until the commit:
        // a box another station weighed meanwhile is refused here. The refusal is shown once
        // nothing is held any more.
        if (usaLeitor(formaEntrada()) && !leituraEtiqueta.etiquetaAceita.isEmpty()) {
            if (const std::optional<rastreio::Recusa> recusa = validarEtiqueta()) {
                transacao.reset();
                recusarLeitura(*recusa);
                limparAposGravacao();
                return false;
            }
        }

        const DadosPesagem d = dadosPesagem(pecas);
        if (!m_gravacao)
            m_gravacao = std::make_unique<GravacaoPesagem>();
        ligarGravacao(*m_gravacao);
        resultado = m_gravacao->gravar(d, idPesagem);
        if (resultado.desfezTudo()) {
            // Nothing of this confirmation stays; the refusal is told once nothing is held.
            transacao.reset();
            if (lendo_gancheira)
                erroEtqGancheira = true;
            encerrarRecusaGravacao(resultado);
            limparAposGravacao();
            prepararProximaPesagem(!usaPesoDigitado());
            return false;
        }
        if (resultado.foiRecusada()) {
            // The pieces written before the refusal stay. They are committed before the operator
            // reads the refusal, so no lot stays locked against the other stations meanwhile.
            if (transacao)
                transacao->commit();
            gravou = !resultado.pesagens.isEmpty();
            if (transacao)
                anunciarPesagens(resultado, d.etiqueta);
            encerrarRecusaGravacao(resultado);
            limparAposGravacao();
            return gravou;
        }

        // 29.
        Label28->show();
        if (pnlMensagem->isVisible())
            pnlMensagem->hide();
        // The labels are the last step before the commit. One that cannot be printed throws: the
        // weighing is rolled back with it.
        impressao->definirPesagem(resultado.pesagens.isEmpty() ? idPesagem : resultado.pesagens.last());
        QStringList recusas;
        if (impressao->imprimir(&recusas)) {
            // A layout was refused: the weighing stays and the operator is told to look.
            v_erro = true;
            const int modo = formaEntrada();
            if (CheckBox2->isChecked() && (modo == Leitor || modo == LeitorEBalanca) &&
                parametroPeriferico.TipoLeitor == QLatin1String("L"))
                erroUSB = true;
        }
        Timer1->start();

        // A hook-rack walk commits once its last box is weighed: should it be undone, the labels
        // of this box are on a box without weighing.
        if (lendo_gancheira)
            listarSaidas(m_etiquetasDaCaminhada);

        // 30.
        if (transacao)
            transacao->commit();
        gravou = true;
        if (transacao)
            anunciarPesagens(resultado, d.etiqueta);
        // A refused label is told once its weighing is committed: no lock waits on the operator.
        for (const QString &recusa : std::as_const(recusas))
            mostrarRecusaEtiqueta(this, recusa);
        limparAposGravacao();
    } catch (const std::exception &e) {
        transacao.reset(); // rolled back; a lost session is reconnected here
        // Inside a hook-rack walk the walk's transaction holds the failed write: all of it goes.
        if (lendo_gancheira)
            erroEtqGancheira = true;
        QString texto = erroParaOperador(e);
        // The loss and what became of the session stay on the operator's one line.
        if (dynamic_cast<const ConexaoPerdida *>(&e))
            texto += QLatin1Char(' ') +
                     (dataBase().sessaoPerdida()
                          ? tr("Não foi possível reconectar ao banco de dados: ") + dataBase().motivoFalha()
                          : tr("A conexão foi restabelecida: pese a caixa de novo."));
        // Labels already sent belong to a weighing that does not exist: they must come off. A
        // hook-rack walk's are told with those of its other boxes once the walk is undone.
        if (impressao) {
            EtiquetasARetirar desta;
            listarSaidas(lendo_gancheira ? m_etiquetasDaCaminhada : desta);
            if (!desta.vazia()) {
                registrarEtiquetasARetirar(desta.descricoesLog().value(0));
                texto += QLatin1Char('\n') + desta.texto();
            }
        }
        QMessageBox caixa(QMessageBox::Critical, QStringLiteral(".:: Erro ::."),
                          texto + QLatin1Char('\n') + tr("Problemas ao confirmar processo. Processo cancelado!"),
                          QMessageBox::Ok, this);
        caixa.exec();
        try {
            limparAposGravacao();
        } catch (const std::exception &) {
            // The screen is made ready below even when the refresh fails too.
        }
    }
    prepararProximaPesagem(gravou || !usaPesoDigitado());
    return gravou;
}

void TF_PesagemDesossaDetalhe::anunciarPesagens(const ResultadoGravacao &resultado, const QString &etiqueta)
{
    // Called once the confirmation's own transaction committed (a walk over a hook rack or a
    // pallet commits later, in its own).
    for (qsizetype i = 0; i < resultado.pesagens.size() && i < resultado.numeros.size(); ++i)
        emit pesagemGravada(resultado.pesagens[i], resultado.numeros[i], etiqueta);
}

void TF_PesagemDesossaDetalhe::registrarEtiquetasARetirar(const QString &descricao)
{
    Mensagem = descricao;
    try {
        GravaLog();
    } catch (const std::exception &e) {
        // The operator is told on the screen all the same.
        qWarning("weighing log not written: %s", e.what());
    }
}

void TF_PesagemDesossaDetalhe::limparAposGravacao()
{
    if (ChkPesagemManual->isChecked() && leitor_usb) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    // A recorded rack's labels are done with.
    descartarResumoEtiquetas();
    // So is what the label named: a later weighing without a read (a typed weight) must not
    // consume the lot of the box weighed before, which a reversal may have put back in stock.
    esquecerEtiquetaLida();
    Edit6->clear();
    CodBarra.clear();
    // The screen shows the number the next weighing of the order gets.
    AtualizaNumeroCarcaca();
    // Clearing and the pending check both refresh the weighings: they are read once, and only
    // the weighings written since the list was read come from the server.
    const Dataset::LeituraUnica umaLeitura{&Q_Principal, &Q_Total};
    acrescentarPesagensNovas();
    LimpaDados();
    TestaNumeracaoPecas();
    if (usaProtocoloPrix())
        pausarPedido(false);
}

// With the request protocol the scale is asked again only 3 s after a weighing or a refusal: F5
// stays off meanwhile and comes back with "Aguardando Pesagem ...". The screen keeps painting and
// the scale's port keeps being read during the pause. `abrirPesagem`: the weighing is open again
// once it ends. A second pause within one starts it anew.
void TF_PesagemDesossaDetalhe::pausarPedido(bool abrirPesagem)
{
    if (!m_pausaPedido) {
        m_pausaPedido = new QTimer(this);
        m_pausaPedido->setSingleShot(true);
        m_pausaPedido->setInterval(3000);
        connect(m_pausaPedido, &QTimer::timeout, this, [this] {
            B_Confirma->setEnabled(true);
            if (m_pausaAbrePesagem)
                m_sessao.definirPesando(true);
            m_pausaAbrePesagem = false;
            lblAguardandoPesagem->show();
        });
    }
    m_pausaAbrePesagem = m_pausaAbrePesagem || abrirPesagem;
    B_Confirma->setEnabled(false);
    m_pausaPedido->start();
}

void TF_PesagemDesossaDetalhe::prepararProximaPesagem(bool somOk)
{
    const int modo = formaEntrada();
    if (somOk)
        TocarSom(0);
    m_sessao.definirPesoGravar(0);
    if (modo == Manual || modo == Leitor) {
        Edit2->setFocus();
        B_Confirma->setEnabled(true);
        m_sessao.definirNovaPesagem(true);
    } else if (modo == LeitorEBalanca) {
        // The next weighing opens only with the next label.
        definirLegendaF1(false);
        SpeedButton10Click();
        SpeedButton10->setEnabled(false);
    }
    if (CheckBox2->isChecked() && (modo == Leitor || modo == LeitorEBalanca) &&
        parametroPeriferico.TipoLeitor == QLatin1String("L"))
        leitor_usb = true;
    m_sessao.marcarRastreada(false);
    vUltimoCodigoBarraConfirmado = CodBarra;
}

void TF_PesagemDesossaDetalhe::finalizarConfirmacao()
{
    const int modo = formaEntrada();
    if (usaProtocoloPrix() && (v_erro || erroUSB))
        pausarPedido(true);
    if ((modo == Leitor || modo == LeitorEBalanca) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        erroUSB = true;
        Edit6->setEnabled(true);
        if (podeReceberFoco(Edit6))
            Edit6->setFocus();
    }
    const QString loteLembrado = vEtiquetaLoteInformada.trimmed();
    if (!loteLembrado.isEmpty() && !cbGancheira->isChecked()) {
        // The lot label is read again here, so that the next box of the same lot needs no new
        // read, wherever the focus was. The field is empty while the focus moves on, so leaving
        // it does not read the label a second time.
        Edit6->setText(loteLembrado);
        {
            // Read again even when this confirmation belongs to the read of that very label.
            const QString emCurso = std::exchange(m_leituraEmCurso, QString());
            validarSaida(Edit6);
            m_leituraEmCurso = emCurso;
        }
        Edit6->clear();
        Edit2->setFocus();
        Edit6->setText(loteLembrado);
    }
}
