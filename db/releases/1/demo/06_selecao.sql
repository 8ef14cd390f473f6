-- Demo plant: what the choice of product, lot and tare works on: materials of the products and
-- the raw materials of each family, a product in containers with rods, a product accepted for
-- its single composition, the containers, the company's tares, lots that only some users or
-- species may book under, and stock lots of grouped and traced raw material.

UPDATE vordo_ven.produto SET codigo_material = codigo_produto WHERE sequencial_produto BETWEEN 1 AND 7;
UPDATE vordo_ven.produto SET tara_balancim = 1.250 WHERE sequencial_produto = 2;

INSERT INTO vordo_ven.produto
       (sequencial_produto, codigo_produto, descricao, codigo_material, forma_movimentacao, tipo_classificacao,
        peso_bruto, dias_validade, tara_carretilha, tara_gancheira, utiliza_recipiente_industrial, tara_vara)
VALUES (12, 1005, 'MIÚDOS BOVINOS EM VARAS',      1005, NULL, 'CSO', 8.000, 5, 0, 0, 1, 0.500),
       (13, 1006, 'DIANTEIRO BOVINO RESFRIADO',   1006, NULL, 'CCO', 45.000, 7, 0, 0, 0, NULL);

-- The chilled forequarter is the plain forequarter under another code.
INSERT INTO vordo_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade)
VALUES (13, 1, 1);

INSERT INTO vordo_pcp.familia_materia_prima (id_familia, codigo_material)
VALUES (1, 1001), (1, 1004), (1, 1005), (1, 1006),
       (2, 1002),
       (3, 1003);

INSERT INTO vordo_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso)
VALUES (1, 10, 'CARRINHO INOX COM VARAS', 10.000),
       (2, 20, 'CARRINHO PLÁSTICO',        6.500);

UPDATE vordo_pcp.parametros SET tara_fixa_desossa = 0, tara_carretilha = 2.500, tara_gancheira = 1.200
 WHERE codigo_empresa = 1;

-- Lot 3 is for pork only and serves no family; lot 4 only the supervisor may use.
INSERT INTO vordo_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao)
VALUES (3, 1, 3, 'LOTE DESOSSA SUÍNOS', 'D', 'N'),
       (4, 1, 4, 'LOTE REPROCESSO SUPERVISÃO', 'D', 'N');
INSERT INTO vordo_pcp.parametro_lote_usuario (id_parametro_lote, usuario)
VALUES (3, 'OPERADOR'), (4, 'SUPERVISOR');
INSERT INTO vordo_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado)
VALUES (3, 2), (4, 1);
INSERT INTO vordo_pcp.familia_lote (id_familia, id_parametro_lote)
VALUES (1, 4);

-- Grouped trimmings produced by the hamburger table and not weighed yet; received trimmings.
INSERT INTO vordo_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, quantidade)
VALUES (900, 90, 2, 2),
       (901, 91, 5, 40);
SELECT setval('vordo_ven.sq_item_recepcao_produto', 1000);

INSERT INTO vordo_pcp.lote_entrada
       (sequencial_produto, id_tabela_pcp, id_item_recepcao_produto, id_rastreio_origem, data_producao, peso)
VALUES (5, 6,    NULL, NULL, current_date, 20.000),
       (5, 6,    NULL, NULL, current_date, 21.500),
       (5, NULL, 901,  NULL, current_date - 2, 18.250),
       (2, NULL, 900,  900,  current_date - 1, 52.000),
       (2, NULL, 900,  900,  current_date - 1, 54.000);

-- The hindquarters of table 2 come from a traced reception: their average weight is that of
-- the received lots.
UPDATE vordo_pcp.ordem_producao SET id_recepcao_item_rastreado = 900 WHERE id_ordem_producao = 3;
