#pragma once

#include "labels/portaimpressao.h"
#include "plugin/database.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>

// The label job: box labels printed on a worker thread under one process-wide lock.

// The label record a screen fills and hands to a job (the job keeps its own copy).
struct TEtiqueta
{
    int qtdEtiquetas = 0;      // 0 or less prints one
    int iteracaoEtiquetas = 0; // kept by the job
    QString numeroCaixa;       // "ISENTO" (any case): a box that is never numbered
    bool imprimeTesteira = false;
    bool seta2ViaImpressa = false;
    bool usaSpoolImpressora = false;
    QString portaImpressora;
    double idLayoutImpressao = 0;
    QString nomeTerminal;
    QString dataBaseName;
    QVariant idLoteEntrada;
    QVariant idMotivoSegundaVia;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    QString codigoFabricaCodBar;

    QVariant idIdioma, codigoCliente, codigoProdutoSimilar, sequencialProdutoSimilar, idCarcacaPesagem, dataAbate,
        idPallet, idGancheira, idTabelaPcp, idItemTabelaPcp;
    QDateTime dataImpressa, dataProducao, dataValidade;
    double pesoLiquido = 0, pesoBruto = 0, taraCaixa = 0, taraEmbalagem = 0;
    double numeroLote = 0, sequencialProduto = 0;
    int qtdPC = 0, banda = 0;
    QString codigoProduto, cracha, rastreabilidade;

    // Always false in this module: no stock lot, label validation or shelf change by the job.
    bool geraLoteEntrada = false, validaTesteira = false, atualizaPrateleira = false;
};

// One layout parameter: its name, the database type it is bound as, and its value.
struct TParametrosEtiqueta
{
    QString nome;
    QVariant valor;
    QMetaType::Type tipoDados = QMetaType::QString;
};

// Field type numbers of the database layer, as the parameter error names them.
int numeroTipoDados(QMetaType::Type tipo);

class TParametrosEtiquetaList
{
public:
    void Add(const TParametrosEtiqueta &parametro) { m_itens.append(parametro); }
    const TParametrosEtiqueta &Get(int indice) const { return m_itens.at(indice); }
    int count() const { return int(m_itens.size()); }
    // The first entry of that name, ignoring letter case; nullptr when none.
    const TParametrosEtiqueta *GetParam(const QString &nome) const;

    // Prints the template layout `idLayout` on `porta` with these values, one text per row of
    // the layout's SQL. Throws ErroImpressao carrying the message to show.
    bool imprimirEtiquetaTemplate(Database &db, const QString &porta, double idLayout) const;

private:
    QList<TParametrosEtiqueta> m_itens;
};

// The process-wide label lock, alone on its cache lines.
struct alignas(128) TFixCriticalSection
{
    std::mutex secao;
    char FDummy[128 - sizeof(std::mutex) % 128];
};
TFixCriticalSection &travaEtiquetas();

// The picture of box numbers: "0" always a digit, "#" a digit when significant, "," grouping.
QString formatarNumeroCaixa(double numero, const QString &picture);
// A new box number of the company: the next number of VORDO_PCP.SQ_NUMERO_CAIXA in the company's
// picture, followed by the factory code when the company prints it. Throws DbError.
QString novoNumeroCaixa(Database &db, const QVariant &codigoEmpresa, const QString &codigoFabrica);
// "etiqueta_<box>" in `pasta`, or that name plus the time ("DDMMYY_HH_NN_SS") while taken;
// empty when 11 rebuilt names were all taken.
QString escolherArquivoEtiqueta(const QString &pasta, const QString &numeroCaixa,
                                const std::function<QDateTime()> &agora = &QDateTime::currentDateTime);
// The label job's folder, created when missing.
QString pastaEtiquetas();

// Layout parameters of the job's record: those of `sql` that the job knows, with their types.
// `consultar(nome)` supplies the values that come from the database (MAQUINA, CODIGO_EMPRESA,
// EMPRESA, EMPRESA_CONECTADA).
TParametrosEtiquetaList parametrosEtiqueta(const TEtiqueta &etiqueta, const QString &sql, bool modelo,
                                           const std::function<QVariant(const QString &)> &consultar);

// A second-copy record without a reason or a stock lot (null, not a number, or 0): the job
// refuses it before any statement.
bool segundaViaSemMotivo(const TEtiqueta &etiqueta);

class TGeraEtiquetaTesteira : public QThread
{
    Q_OBJECT
public:
    // Messages reach the operator through `aviso`, which the job calls on the user-interface
    // thread and waits for (the notice is modal there).
    TGeraEtiquetaTesteira(const TEtiqueta &etiqueta, AvisoEtiqueta aviso);
    ~TGeraEtiquetaTesteira() override;

    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 20;
    bool disparaSomErro = true;

    // The connection the job opens for itself: a session like the module's own (its server, user
    // and password), with the module's after-connect steps.
    ParametrosConexao conexao;
    std::function<void(Database &)> aposConectar;

protected:
    void run() override;

private:
    void mostrarMensagem();
    void avisar(const QString &texto, int tamanhoFonte);
    void gerarNumeroCaixa();
    bool imprimirLayoutEtiqueta(double layout);
    bool imprimirRegistro(double layout, const QString &descricao, const QString &sql, int ativo);
    QVariant valorDoBanco(const QString &nome, bool modelo);
    void marcarSegundaVia(int valor);

    AvisoEtiqueta m_aviso;
    std::unique_ptr<Database> m_db;
    bool m_fimTarefa = false;
};

// Creates and starts a job with a copy of `etiqueta`; it frees itself when it ends. The job
// logs in on its own connection, a session like the module's open one, with the module's
// after-connect steps. Every job of this module passes `interna` false.
TGeraEtiquetaTesteira *CriarEtq(const TEtiqueta &etiqueta, bool interna, AvisoEtiqueta aviso);
