#pragma once

#include <QList>
#include <QString>

// The labels of a hook rack's pieces, collected before the rack is weighed so that each piece
// is recorded with its own label. Kept in memory only; nothing here reaches the database. No
// widget: the reading summary shows it and the station records the rack from it.
namespace rastreio {

// One collected label: the place in reading order, the label as read, its slaughter record's
// data and the selected order's.
struct EtiquetaColetada
{
    double ID_REGISTRO_ABATE = 0;
    int ID_ETIQUETA = 0; // 1 to n in reading order
    double ID_ESPECIE = 0;
    double ID_TIPIFICACAO = 0;
    double ID_QUALIDADE = 0;
    QString CODBAR_ETIQUETA;
    int BANDA = 0;
    int TIPO_PECA = 0;
    double ID_CARCACA_PESAGEM = 0;
    double ID_ENDERECO_ALMOXARIFADO = 0;
    double SEQUENCIAL_PRODUTO = 0;
    double ID_ORDEM_PRODUCAO = 0;
    // The stock lot of a box label (0 for quartering labels, whose lot the writer looks up).
    double ID_LOTE_ENTRADA = 0;
};

class ResumoEtiquetas
{
public:
    enum class Coleta {
        Coletada, // appended with the next place
        Completa, // the list already holds the expected count: refused
        JaLida,   // the label is already in the list: refused
    };

    // The piece count in force: the expected count.
    int qtd_registros = 0;

    // Collects a label for a rack of `esperado` pieces (the count in force now).
    Coleta coletar(EtiquetaColetada etiqueta, int esperado);
    bool contem(const QString &codigoBarras) const;

    const QList<EtiquetaColetada> &qEtq() const { return m_etiquetas; }
    int lidas() const { return int(m_etiquetas.size()); }
    int restantes() const { return qtd_registros - lidas(); }
    bool completa() const { return lidas() >= qtd_registros; }
    // The label of piece `i` (its ID_ETIQUETA), or null.
    const EtiquetaColetada *peca(int i) const;
    void limpar();

private:
    QList<EtiquetaColetada> m_etiquetas;
};

// A counter as the summary shows it: "000".
QString formatarContador(int valor);

} // namespace rastreio
