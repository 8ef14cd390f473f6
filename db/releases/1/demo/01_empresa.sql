-- Demo plant: the company, its global and production settings, stores and label layouts.

INSERT INTO vordo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, sif, logotipo)
VALUES (1, 'Frigorífico Modelo Ltda', 'Frigorífico Modelo', '12.345.678/0001-90', 1234,
        decode('iVBORw0KGgoAAAANSUhEUgAAABgAAAAQCAIAAACDRijCAAAAPElEQVR42mOYJiKHhv6DAaniDFQxBchgoIopKAZRYgrCIApNgRpEuSkgg6hiCtQgqqQAhtF0NJqOqJACAIcA//Ajd9JuAAAAAElFTkSuQmCC',
               'base64'));

INSERT INTO vordo.config_vordo
       (versao_controle_estoque, utiliza_rendimento, imprimir_etq_quarteio, arquivo_balanca_desossa,
        gerar_estoque_abate)
VALUES (1, 1, 1, NULL, 'N');

INSERT INTO vordo_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada)
VALUES (101, 'ENTRADA RETORNO DESOSSA', 'RDE'),
       (102, 'ENTRADA QUARTEIO', 'QTE');

INSERT INTO vordo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, devolucao)
VALUES (10, 1, 'ALMOXARIFADO PRODUÇÃO DESOSSA', 0),
       (20, 1, 'ALMOXARIFADO DEVOLUÇÃO', 1);

INSERT INTO vordo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao, busca)
VALUES (1, 10, 'CÂMARA 01 - RUA A', 'C01A'),
       (2, 10, 'CÂMARA 01 - RUA B', 'C01B'),
       (3, 20, 'DOCA DE DEVOLUÇÃO', 'DEV');

INSERT INTO vordo_pcp.parametros
       (id_parametros, codigo_empresa, controla_producao_terminal, producao_por_local,
        utiliza_controle_paradas, tempo_ocioso_ctrl_paradas, reclas_produtos_entr_desossa,
        localiza_materia_prima_desossa, exige_produto_materia_prima_op, utiliza_controle_producao,
        hora_inicio_dia, limite_peso_minimo, limite_peso_maximo, pecas_maxima_gancheira,
        tipo_mov_quarteio_entrada, utiliza_quebra_frio_desossa, data_abate_mercado_destino)
VALUES (1, 1, 0, 0,
        1, 5, 0,
        0, 0, 1,
        '05:00', 10, 50, 4,
        102, 0, 0);

INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, tipo)
VALUES (1, 'ETIQUETA ENTRADA DESOSSA', 1, 1, 'ZPL'),
       (2, 'ETIQUETA ENTRADA INDUSTRIALIZADOS', 0, 1, 'ZPL');
